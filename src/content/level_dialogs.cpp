// The level flow and the dialogs around a run; the two result dialogs are in
// level_result_dialogs.cpp.
#include "content/level_dialogs.h"

#include "content/advert_objects.h"
#include "content/dialog_widgets.h"
#include "content/level_parts.h"
#include "content/sound_bank.h"
#include "foundation/game_essentials.h"
#include "foundation/sound_haptic_manager.h"
#include "level_ui/game_manager_zor.h"
#include "level_ui/ui_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace thumparo {

namespace {

using widgets::Box;
namespace palette = dialog_colors;

// Builds the canvas of dialogs shown over a level and ties its buttons to the Game_Manager_ZOR
// component. BuildLevelFlow creates that component with its click sound and music, then runs one
// builder per dialog; each builder here stores its dialog's object in the component, through which
// it can be shown or hidden later. Buttons reach the component by operation name. Only the screen
// before the run starts visible, and the order of the builders decides which dialog covers which.
constexpr int kDialogCanvasOrder = 10;  // above the heads-up display

// The background music the level's settings mute: the surviving holder's, or, in the first
// scene, the one this scene's own holder brings (built just before, not yet awake).
Ref<AudioSource> LevelMusic(Engine& engine) {
  // Both the holder and its sound manager must exist, otherwise the scene is searched. The search
  // doesn't stop at a match, so with several holders the last one listed counts; with none, the
  // result is an empty reference.
  if (GameEssentials::instance && GameEssentials::instance->SHM)
    return GameEssentials::instance->SHM->bgAS;
  Ref<AudioSource> music;
  for (SceneObject* object : engine.AllObjects())
    if (const auto* holder = object->GetComponent<GameEssentials>(); holder && holder->SHM)
      music = holder->SHM->bgAS;
  return music;
}

// Covers the whole canvas, so boxes inside are placed against the screen. Switching its object on
// or off takes everything in it along.
UiRect& Dialog(LevelBuild& build, Transform& canvas, const std::string& name, bool shown) {
  UiRect& dialog = widgets::Stretch(build.engine, canvas, name);
  dialog.Object().SetActive(shown);
  return dialog;
}

// A card in the middle of the screen with a title along its top.
Transform& Card(LevelBuild& build, Transform& dialog, Vec2 size, const std::string& title) {
  // A box gives an anchor as a fraction of the parent, an offset from it and a size. The card
  // hangs on the middle, the title on the middle of the top edge and 40 down; on a card 860 wide
  // the title gets 780, leaving 40 on each side.
  Image& card = widgets::Picture(build.engine, dialog, "Card", {Vec2(0.5f), Vec2(0), size}, "panel",
                                 colors::kWhite);
  widgets::Label(build.engine, card.GetTransform(), "Title",
                 {Vec2(0.5f, 1), Vec2(0, -40), Vec2(size.x - 80, 140)}, title, 76, palette::kInk);
  return card.GetTransform();
}

// The operation is both the widget's name and the key of the binding, so its spelling must match
// the component's exactly, odd capitals included.
Button& FlowButton(LevelBuild& build, Transform& parent, Game_Manager_ZOR& flow,
                   const std::string& operation, const Box& box, const std::string& sprite,
                   const Color& color, const std::string& caption, int fontSize = 56) {
  Button& button =
      widgets::ButtonWidget(build.engine, parent, operation, box, sprite, color, caption, fontSize);
  button.onClick.AddBinding(flow, operation);
  return button;
}

// A round button with an icon and a small caption under it.
Button& IconButton(LevelBuild& build, Transform& parent, Game_Manager_ZOR& flow,
                   const std::string& operation, Vec2 position, const std::string& icon,
                   const Color& color, const std::string& caption) {
  // The button's own caption stays empty because the text goes below the circle. Icon and caption
  // are children of the button, so they move and hide with it.
  Button& button = FlowButton(build, parent, flow, operation, {Vec2(0.5f), position, Vec2(150)},
                              "circle", color, "");
  widgets::Picture(build.engine, button.GetTransform(), "Icon", {Vec2(0.5f), Vec2(0), Vec2(80)},
                   icon, colors::kWhite);
  widgets::Label(build.engine, button.GetTransform(), "Caption",
                 {Vec2(0.5f, 0), Vec2(0, -60), Vec2(260, 50)}, caption, 34, palette::kInk);
  return button;
}

// The one dialog here that starts visible. The level label is kept in the component so that its
// text can be changed after building.
void BuildBeforeRun(LevelBuild& build, Transform& canvas, Game_Manager_ZOR& flow) {
  Engine& engine = build.engine;
  UiRect& dialog = Dialog(build, canvas, "GamePlay_Menu_dilogue", true);
  flow.GamePlay_Menu_dilogue = dialog.Object();
  Transform& screen = dialog.GetTransform();
  widgets::Picture(engine, screen, "TitlePlate", {Vec2(0.5f), Vec2(0, 430), Vec2(720, 170)},
                   "rounded", Color(0, 0, 0, 0.3f));
  flow.current_Levl_Text = widgets::Label(engine, screen, "current_Levl_Text",
                                          {Vec2(0.5f), Vec2(0, 430), Vec2(900, 150)}, "Level", 96);
  // Only this circle carries the binding; the "Tap to play" text below it is a plain label.
  Button& play = FlowButton(build, screen, flow, "Tap_Play_btn",
                            {Vec2(0.5f), Vec2(0, -330), Vec2(340)}, "circle", palette::kGo, "");
  widgets::Picture(engine, play.GetTransform(), "Icon", {Vec2(0.5f), Vec2(12, 0), Vec2(170)},
                   "play", colors::kWhite);
  widgets::Label(engine, screen, "TapText", {Vec2(0.5f), Vec2(0, -580), Vec2(900, 110)},
                 "Tap to play", 64);
}

// Has no blocker, unlike the pause and rate dialogs, because the game underneath is being played
// while it shows.
void BuildRunOverlay(LevelBuild& build, Transform& canvas, Game_Manager_ZOR& flow) {
  Engine& engine = build.engine;
  UiRect& dialog = Dialog(build, canvas, "GamePlay_dilogue", false);
  flow.GamePlay_dilogue = dialog.Object();
  Transform& overlay = dialog.GetTransform();
  Button& pause =
      FlowButton(build, overlay, flow, "Puase_dialogue_On", {Vec2(1, 1), Vec2(-30, -30), Vec2(120)},
                 "circle", Color(0, 0, 0, 0.35f), "");
  widgets::Picture(engine, pause.GetTransform(), "Icon", {Vec2(0.5f), Vec2(0), Vec2(64)}, "pause",
                   colors::kWhite);
  // The panel's 200 are used up exactly: 10 of margin, the icon's 70, the number's 110 and 10 of
  // margin. A wider icon or number needs a wider panel.
  Image& cash =
      widgets::Picture(engine, overlay, "CashPanel", {Vec2(0, 1), Vec2(30, -40), Vec2(200, 90)},
                       "rounded", Color(0, 0, 0, 0.35f));
  widgets::Picture(engine, cash.GetTransform(), "CashIcon", {Vec2(0, 0.5f), Vec2(10, 0), Vec2(70)},
                   "cash", colors::kWhite);
  flow.TotalCash_GamePLay = widgets::Label(engine, cash.GetTransform(), "TotalCash_GamePLay",
                                           {Vec2(1, 0.5f), Vec2(-10, 0), Vec2(110, 80)}, "0", 48);
  // Aligned right, so the last digit keeps its place and a longer amount grows towards the icon.
  flow.TotalCash_GamePLay->alignment = TextAlignment::MiddleRight;
}

void BuildPauseDialog(LevelBuild& build, Transform& canvas, Game_Manager_ZOR& flow) {
  UiRect& dialog = Dialog(build, canvas, "Level_Pause_dilogue", false);
  flow.Level_Pause_dilogue = dialog.Object();
  // The shade comes before the card, since later siblings lie on top; the other way round it would
  // cover the card and its buttons.
  widgets::Blocker(build.engine, dialog.GetTransform(), "Shade", palette::kShade);
  Transform& card = Card(build, dialog.GetTransform(), Vec2(860, 1120), "Paused");
  const Vec2 wide(600, 150);
  // The three wide buttons are 190 apart and 150 high, which leaves gaps of 40. A fourth would run
  // into the row of icons at -350.
  FlowButton(build, card, flow, "Puase_dialogue_oFF", {Vec2(0.5f), Vec2(0, 250), wide}, "button",
             palette::kGo, "Resume");
  FlowButton(build, card, flow, "Retry_gameplay_btn", {Vec2(0.5f), Vec2(0, 60), wide}, "button",
             palette::kAgain, "Restart");
  FlowButton(build, card, flow, "Back_MainMenu_Btn", {Vec2(0.5f), Vec2(0, -130), wide}, "button",
             palette::kAway, "Menu");
  IconButton(build, card, flow, "RateUs_Button_Simple", Vec2(-240, -350), "star", palette::kAgain,
             "Rate us");
  IconButton(build, card, flow, "MOreGames_Button", Vec2(0, -350), "plus", palette::kAway,
             "More games");
  IconButton(build, card, flow, "pp_Btn_btn", Vec2(240, -350), "lock", palette::kQuiet, "Privacy");
}

// Built after the pause dialog, so it lies above it when both are shown. Its own shade then covers
// the pause card as well.
void BuildRateDialog(LevelBuild& build, Transform& canvas, Game_Manager_ZOR& flow) {
  Engine& engine = build.engine;
  UiRect& dialog = Dialog(build, canvas, "Rate_Us_dilogue", false);
  flow.Rate_Us_dilogue = dialog.Object();
  widgets::Blocker(engine, dialog.GetTransform(), "Shade", palette::kShade);
  Transform& card = Card(build, dialog.GetTransform(), Vec2(860, 760), "Like the game?");
  widgets::Label(engine, card, "Ask", {Vec2(0.5f), Vec2(0, 150), Vec2(780, 80)},
                 "Rate it in the store", 46, palette::kInk);
  FlowButton(build, card, flow, "RateusButton", {Vec2(0.5f), Vec2(0, -10), Vec2(600, 150)},
             "button", palette::kGo, "Rate now");
  // The two lesser answers share a row: 290 wide at -160 and 160, they leave 30 between them and
  // together are about as wide as the button above.
  FlowButton(build, card, flow, "Later_Button", {Vec2(0.5f), Vec2(-160, -200), Vec2(290, 120)},
             "button", palette::kAway, "Later", 46);
  FlowButton(build, card, flow, "Thanks_Button", {Vec2(0.5f), Vec2(160, -200), Vec2(290, 120)},
             "button", palette::kQuiet, "No, thanks", 46);
}

// Has neither card nor buttons, so the player can't close it; it goes away only when its object is
// switched off or the scene ends. The shade is nearly opaque and hides most of what lies below.
void BuildLoadingOverlay(LevelBuild& build, Transform& canvas, Game_Manager_ZOR& flow) {
  UiRect& dialog = Dialog(build, canvas, "Loading_GamePlay_dilogue", false);
  flow.Loading_GamePlay_dilogue = dialog.Object();
  widgets::Blocker(build.engine, dialog.GetTransform(), "Shade", Color(0.05f, 0.06f, 0.1f, 0.94f));
  widgets::Label(build.engine, dialog.GetTransform(), "LoadingText",
                 {Vec2(0.5f), Vec2(0, 0), Vec2(800, 140)}, "Loading...", 80);
}

// The level flow's screen before the run takes over from the heads-up display's own start
// button, so the run starts one way only and the flow's overlays follow it.
void RetireHudStartButton(LevelBuild& build) {
  // Looks at direct children only and goes by name, so a renamed or more deeply nested button
  // would stay active. The button is switched off rather than removed, so references to it remain
  // valid.
  for (Transform* child : build.uiManager->ingameObj->GetTransform().Children())
    if (child->Object().Name() == "TapToStart") child->Object().SetActive(false);
}

}  // namespace

// Needs the heads-up display to be built already, as its start button is switched off at the end,
// and this scene's music holder too, if it brings one, as the search for the music runs here.
void BuildLevelFlow(LevelBuild& build) {
  Engine& engine = build.engine;
  BuildAdvertObjects(engine);

  SceneObject& object = MakeObject(build, "Game_Manager_ZOR");
  auto& flow = object.AddComponent<Game_Manager_ZOR>();
  // A child of the flow's object, so the click source shares its lifetime and is not tied to any
  // dialog being hidden.
  auto& click =
      MakeObject(build, "Click_sounds", &object.GetTransform()).AddComponent<AudioSource>();
  click.clip = GameSounds().buttonClick;
  flow.Click_sounds = click;
  flow.Bg_Sounds = LevelMusic(engine);

  Canvas& canvas = Canvas::Create(engine, "LevelFlowCanvas", kDialogCanvasOrder);
  Transform& root = canvas.GetTransform();
  // Later siblings lie on top: the loading overlay covers everything.
  BuildBeforeRun(build, root, flow);
  // The pause dialog comes after the run overlay and so covers its pause button while it is open.
  BuildRunOverlay(build, root, flow);
  BuildPauseDialog(build, root, flow);
  BuildRateDialog(build, root, flow);
  BuildLevelCompleteDialog(build, root, flow);
  BuildLevelFailDialog(build, root, flow);
  BuildLoadingOverlay(build, root, flow);
  RetireHudStartButton(build);
}

}  // namespace thumparo
