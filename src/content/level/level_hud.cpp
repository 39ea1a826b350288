// The level's heads-up display on a 1080 × 1920 canvas: the panel switcher and, under it, the
// display (ingameObj) with the level label; the start screen (the full-screen tap-to-start
// button holding the diamonds owned, the drag hint and the two purchase buttons with their
// levels and prices); the panel of the run (crowd bar with its icon and count, the rainbow
// meter, the diamonds collected); the fighting panel (both health bars and the tap hint); the
// crowd combo and the "Perfect!" of a win at full size (both hidden until they have something
// to say); and the rainbow flash. Widgets a component holds are named after its field, buttons
// after the operation their press leads to, so scripts and tests find them by name. The canvas
// grows to the screen's shape and every label has its dark rim.
#include "content/level/level_parts.h"
#include "foundation/colour_names.h"
#include "level_ui/combo_counter.h"
#include "level_ui/in_game.h"
#include "level_ui/perfect_banner.h"
#include "level_ui/ui_manager.h"
#include "platform/tween/tween_runner.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_tweens.h"

namespace thumparo {

namespace {

const Color kPill{0.05f, 0.07f, 0.18f, 0.55f};
const Color kBarBack{0, 0, 0, 0.45f};
const Color kMeterColor{0.35f, 0.75f, 1.0f, 1};
const Color kCrowdBarColor{1.0f, 0.78f, 0.2f, 1};
const Color kPlayerBarColor{0.25f, 0.9f, 0.35f, 1};
const Color kBossBarColor{1.0f, 0.28f, 0.25f, 1};
const Color kDiamondColor{0.35f, 0.9f, 1.0f, 1};
const Color kButtonColor{1.0f, 0.62f, 0.12f, 1};
const Color kCheerColor{1.0f, 0.86f, 0.25f, 1};

UiRect& AddRect(LevelBuild& build, Transform& parent, const std::string& name, Vec2 anchor,
                Vec2 position, Vec2 size) {
  SceneObject& object = MakeObject(build, name, &parent);
  auto& rect = object.AddComponent<UiRect>();
  rect.SetAnchors(anchor, anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

UiRect& AddStretch(LevelBuild& build, Transform& parent, const std::string& name,
                   Vec2 anchorMin = Vec2(0, 0), Vec2 anchorMax = Vec2(1, 1)) {
  SceneObject& object = MakeObject(build, name, &parent);
  auto& rect = object.AddComponent<UiRect>();
  rect.SetAnchors(anchorMin, anchorMax);
  rect.SetSizeDelta(Vec2(0, 0));
  rect.SetAnchoredPosition(Vec2(0, 0));
  return rect;
}

Image& AddImage(LevelBuild& build, Transform& parent, const std::string& name, Vec2 anchor,
                Vec2 position, Vec2 size, const std::string& sprite, const Color& color) {
  UiRect& rect = AddRect(build, parent, name, anchor, position, size);
  auto& image = rect.Object().AddComponent<Image>();
  image.sprite = MakeSprite(sprite, size);
  image.color = color;
  image.raycastTarget = false;
  return image;
}

Text& AddText(LevelBuild& build, Transform& parent, const std::string& name, Vec2 anchor,
              Vec2 position, Vec2 size, const std::string& words, int fontSize,
              TextAlignment alignment = TextAlignment::MiddleCenter) {
  UiRect& rect = AddRect(build, parent, name, anchor, position, size);
  auto& text = rect.Object().AddComponent<Text>();
  text.text = words;
  text.fontSize = fontSize;
  text.color = colors::kWhite;
  text.alignment = alignment;
  // White on a bright sky needs its rim.
  text.outline = true;
  return text;
}

// A bar: a dark back and, over it, the image that fills from the left.
Image& AddBar(LevelBuild& build, Transform& parent, const std::string& name,
              const std::string& fillName, Vec2 anchor, Vec2 position, Vec2 size,
              const Color& color) {
  UiRect& bar = AddRect(build, parent, name, anchor, position, size);
  AddImage(build, bar.GetTransform(), name + "Back", Vec2(0.5f, 0.5f), Vec2(0), size, "bar",
           kBarBack);
  Image& fill = AddImage(build, bar.GetTransform(), fillName, Vec2(0.5f, 0.5f), Vec2(0),
                         size - Vec2(16, 16), "bar", color);
  fill.fillMethod = FillMethod::Horizontal;
  return fill;
}

// A purchase button: pressed it shrinks, released it buys. Its title, its level and its price
// with a diamond.
struct PowerButton {
  UiRect* rect;
  Text* level;
  Text* price;
};

PowerButton AddPowerButton(LevelBuild& build, Transform& parent, InGame& display,
                           const std::string& kind, const std::string& title, float x,
                           const std::string& levelName, const std::string& priceName) {
  UiRect& rect =
      AddRect(build, parent, kind + "PowerUp_Up", Vec2(0.5f, 0), Vec2(x, 330), Vec2(430, 300));
  Image& face = rect.Object().AddComponent<Image>();
  face.sprite = MakeSprite("button", Vec2(430, 300));
  face.color = kButtonColor;
  // Switched on by the display while the price is beyond the diamonds owned: it greys the
  // button, which the trigger still serves.
  auto& unavailable = rect.Object().AddComponent<Button>();
  unavailable.interactable = false;
  unavailable.SetEnabled(false);
  auto& trigger = rect.Object().AddComponent<EventTrigger>();
  trigger.onPress.AddBinding(display, kind + "PowerUp_Down");
  trigger.onRelease.AddBinding(display, kind + "PowerUp_Up");
  Transform& inside = rect.GetTransform();
  AddText(build, inside, kind + "Title", Vec2(0.5f, 1), Vec2(0, -55), Vec2(400, 70), title, 46);
  Text& level =
      AddText(build, inside, levelName, Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(400, 90), "", 72);
  AddImage(build, inside, kind + "PriceIcon", Vec2(0.5f, 0), Vec2(-60, 55), Vec2(64, 64), "diamond",
           kDiamondColor);
  Text& price = AddText(build, inside, priceName, Vec2(0.5f, 0), Vec2(40, 55), Vec2(150, 70), "",
                        50, TextAlignment::MiddleLeft);
  price.bestFit = true;
  return {&rect, &level, &price};
}

void BuildStartScreen(LevelBuild& build, Transform& hud, InGame& display) {
  // Tap to start: most of the screen is the button; its press selects it and the start hides it
  // with everything on it.
  UiRect& tap = AddStretch(build, hud, "TapToStart");
  tap.Object().AddComponent<Button>().onClick.AddBinding(display, "TapToStart");
  Transform& screen = tap.GetTransform();
  if (!build.level.title.empty())
    AddText(build, screen, "LevelTitle", Vec2(0.5f, 1), Vec2(0, -180), Vec2(800, 60),
            build.level.title, 40);

  // The diamonds owned, top right.
  UiRect& owned =
      AddRect(build, screen, "DiamondsOwned", Vec2(1, 1), Vec2(-170, -95), Vec2(280, 96));
  auto& ownedPill = owned.Object().AddComponent<Image>();
  ownedPill.sprite = MakeSprite("rounded", Vec2(280, 96));
  ownedPill.color = kPill;
  ownedPill.raycastTarget = false;
  AddImage(build, owned.GetTransform(), "DiamondIcon", Vec2(0, 0.5f), Vec2(55, 0), Vec2(70, 70),
           "diamond", kDiamondColor);
  display.totalDiamondsTxt = AddText(build, owned.GetTransform(), "totalDiamondsTxt",
                                     Vec2(0.5f, 0.5f), Vec2(40, 0), Vec2(160, 80), "0", 52);
  display.totalDiamondsTxt->bestFit = true;

  // The drag hint: a hand that sweeps from side to side.
  Image& hand = AddImage(build, screen, "handImg", Vec2(0.5f, 0.5f), Vec2(-150, -60),
                         Vec2(200, 200), "hand", colors::kWhite);
  TweenAnchorPosX(build.engine.GetTweens(), *hand.Object().GetComponent<UiRect>(), 150, 0.9f)
      .SetLoops(-1, LoopType::Yoyo);
  display.handImg = hand;
  AddText(build, screen, "TapText", Vec2(0.5f, 0.5f), Vec2(0, -250), Vec2(900, 110), "Tap to start",
          72);

  const PowerButton kick = AddPowerButton(build, screen, display, "Kick", "KICK", -255,
                                          "kickPowerTxt", "unlockKickPoweTxt");
  display.kickButton = *kick.rect;
  display.kickPowerTxt = *kick.level;
  display.unlockKickPoweTxt = *kick.price;
  const PowerButton mult = AddPowerButton(build, screen, display, "MultX", "MULTIPLIER", 255,
                                          "multXPowerTxt", "unlockMultXPowerTxt");
  display.multXButton = *mult.rect;
  display.multXPowerTxt = *mult.level;
  display.unlockMultXPowerTxt = *mult.price;
}

void BuildPlayingPanel(LevelBuild& build, Transform& hud, InGame& display) {
  UiRect& panel = AddStretch(build, hud, "playingPanel");
  Transform& playing = panel.GetTransform();
  panel.Object().SetActive(false);
  display.playingPanel = panel.Object();

  // The crowd collected: its icon in the player's colour, the bar and the count.
  Image& crowd = AddBar(build, playing, "CrowdBar", "levelFillImg", Vec2(0.5f, 1), Vec2(20, -205),
                        Vec2(560, 48), kCrowdBarColor);
  crowd.SetFillAmount(0);
  display.levelFillImg = crowd;
  display.partnerImg = AddImage(build, playing, "partnerImg", Vec2(0.5f, 1), Vec2(-330, -205),
                                Vec2(100, 100), "smiley", CrowdColor(colours::kPink));
  display.partnersTxt = AddText(build, playing, "partnersTxt", Vec2(0.5f, 1), Vec2(380, -205),
                                Vec2(140, 80), "0", 54, TextAlignment::MiddleLeft);
  display.partnersTxt->bestFit = true;

  // The rainbow meter: back, fill, and the icon at child index 2 (whitened on late skies).
  UiRect& meter =
      AddRect(build, playing, "PowerUpMeter", Vec2(0.5f, 1), Vec2(20, -300), Vec2(480, 40));
  AddImage(build, meter.GetTransform(), "MeterBack", Vec2(0.5f, 0.5f), Vec2(0), Vec2(480, 40),
           "bar", kBarBack);
  Image& fill = AddImage(build, meter.GetTransform(), "powerUpFill", Vec2(0.5f, 0.5f), Vec2(0),
                         Vec2(466, 28), "bar", kMeterColor);
  fill.fillMethod = FillMethod::Horizontal;
  fill.SetFillAmount(0);
  AddImage(build, meter.GetTransform(), "MeterIcon", Vec2(0, 0.5f), Vec2(-35, 0), Vec2(80, 80),
           "star", kMeterColor);
  display.powerUpFill = fill;

  // The diamonds collected in this run, top right.
  UiRect& collected =
      AddRect(build, playing, "DiamondsCollected", Vec2(1, 1), Vec2(-165, -90), Vec2(260, 90));
  auto& pill = collected.Object().AddComponent<Image>();
  pill.sprite = MakeSprite("rounded", Vec2(260, 90));
  pill.color = kPill;
  pill.raycastTarget = false;
  AddImage(build, collected.GetTransform(), "DiamondIcon", Vec2(0, 0.5f), Vec2(50, 0), Vec2(64, 64),
           "diamond", kDiamondColor);
  display.diamondsTxt = AddText(build, collected.GetTransform(), "diamondsTxt", Vec2(0.5f, 0.5f),
                                Vec2(40, 0), Vec2(160, 80), "0", 50);
  display.diamondsTxt->bestFit = true;
}

// Returns the fight's title, which the "Perfect!" of a won fight replaces.
SceneObject& BuildFightingPanel(LevelBuild& build, Transform& hud, InGame& display) {
  UiRect& panel = AddStretch(build, hud, "fightingPanel");
  Transform& fighting = panel.GetTransform();
  panel.Object().SetActive(false);
  display.fightingPanel = panel.Object();

  // The fight view puts the player on the left and the boss on the right: their bars likewise.
  for (const bool player : {true, false}) {
    const float x = player ? 270.0f : -270.0f;
    const Vec2 anchor(player ? 0.0f : 1.0f, 1);
    AddText(build, fighting, player ? "PlayerLabel" : "BossLabel", anchor, Vec2(x, -395),
            Vec2(440, 70), player ? "YOU" : "BOSS", 52);
    Image& bar = AddBar(build, fighting, player ? "PlayerHealth" : "BossHealth",
                        player ? "playerHealthBar" : "bossHealthBar", anchor, Vec2(x, -460),
                        Vec2(440, 56), player ? kPlayerBarColor : kBossBarColor);
    (player ? display.playerHealthBar : display.bossHealthBar) = bar;
  }
  Text& title = AddText(build, fighting, "FightText", Vec2(0.5f, 1), Vec2(0, -610), Vec2(800, 160),
                        "Fight!", 110);

  // The tap hint: the first press in the lower part of the screen hides it.
  UiRect& catcher =
      AddStretch(build, fighting, "Deactivate_HelpingHand_II", Vec2(0, 0), Vec2(1, 0.72f));
  catcher.Object().AddComponent<EventTrigger>().onPress.AddBinding(display,
                                                                   "Deactivate_HelpingHand_II");
  Image& hand = AddImage(build, catcher.GetTransform(), "handImgII", Vec2(0.5f, 0.5f),
                         Vec2(60, -320), Vec2(190, 190), "hand", colors::kWhite);
  build.engine.GetTweens()
      .Scale(hand.GetTransform(), Vec3(0.8f), 0.35f)
      .SetLoops(-1, LoopType::Yoyo);
  display.handImgII = hand;
  display.taptap = AddText(build, catcher.GetTransform(), "taptap", Vec2(0.5f, 0.5f), Vec2(0, -150),
                           Vec2(900, 110), "Tap to punch!", 72);
  return title.Object();
}

// The combo under the rainbow meter and the "Perfect!" in the place of the fight's title. Their
// components sit on objects awake from the start; the labels wait, hidden, below them.
void BuildCheers(LevelBuild& build, Transform& hud, SceneObject& fightTitle) {
  UiRect& comboRoot = AddStretch(build, hud, "ComboCounter");
  auto& combo = comboRoot.Object().AddComponent<ComboCounter>();
  Text& comboTxt = AddText(build, comboRoot.GetTransform(), "comboTxt", Vec2(0.5f, 1),
                           Vec2(0, -410), Vec2(700, 110), "", 84);
  comboTxt.color = kCheerColor;
  comboTxt.Object().SetActive(false);
  combo.comboTxt = comboTxt;

  UiRect& perfectRoot = AddStretch(build, hud, "PerfectBanner");
  auto& banner = perfectRoot.Object().AddComponent<PerfectBanner>();
  Text& perfectTxt = AddText(build, perfectRoot.GetTransform(), "perfectTxt", Vec2(0.5f, 1),
                             Vec2(0, -610), Vec2(900, 200), "Perfect!", 150);
  perfectTxt.color = kCheerColor;
  perfectTxt.Object().SetActive(false);
  banner.perfectTxt = perfectTxt;
  banner.fightTitle = fightTitle;
}

}  // namespace

void BuildHud(LevelBuild& build) {
  Canvas& canvas = Canvas::Create(build.engine, "Canvas");
  // On a screen of another shape the display keeps to its edges: the bars at the top.
  canvas.SetExpandToScreen(true);
  Transform& root = canvas.GetTransform();
  UiRect& managerRect = AddStretch(build, root, "UIManager");
  auto& manager = managerRect.Object().AddComponent<UIManager>();
  UiRect& panel = AddStretch(build, managerRect.GetTransform(), "ingameObj");
  auto& display = panel.Object().AddComponent<InGame>();
  display.shouldHelp = true;
  manager.ingameObj = panel.Object();
  Transform& hud = panel.GetTransform();

  // The level label between the pause button with the cash (left) and the diamonds (right); the
  // counts shrink to stay in their pills, so none of them reaches it, on the narrowest canvas too.
  UiRect& level = AddRect(build, hud, "LevelPill", Vec2(0.5f, 1), Vec2(0, -95), Vec2(300, 96));
  auto& pill = level.Object().AddComponent<Image>();
  pill.sprite = MakeSprite("rounded", Vec2(300, 96));
  pill.color = kPill;
  pill.raycastTarget = false;
  display.lvlTxt = AddText(build, level.GetTransform(), "lvlTxt", Vec2(0.5f, 0.5f), Vec2(0),
                           Vec2(280, 90), "Level", 56);
  display.lvlTxt->bestFit = true;

  BuildPlayingPanel(build, hud, display);
  BuildStartScreen(build, hud, display);
  SceneObject& fightTitle = BuildFightingPanel(build, hud, display);
  BuildCheers(build, hud, fightTitle);

  // The flash that opens the rainbow power-up, over everything; off until then.
  Image& flash = AddStretch(build, hud, "flashImg").Object().AddComponent<Image>();
  flash.sprite = MakeSprite("white", Canvas::kReferenceSize);
  flash.color = Color(1, 1, 1, 0.85f);
  flash.raycastTarget = false;
  flash.SetEnabled(false);
  display.flashImg = flash;

  build.uiManager = manager;
  build.inGame = display;
}

}  // namespace thumparo
