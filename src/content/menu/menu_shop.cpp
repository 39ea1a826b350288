// The character shop: the selected character large at the top, a card per character with its
// figure and name, the lock overlays with the buy buttons on them, the play button on to the level
// selection, and the not-enough-cash panel. The shop is both the menu's shop panel and its
// character-selection panel: the main panel's shop button and the mode panel's characters button
// open it, and its play button leaves it for the levels.
//
// A card is the character's select button. A locked card lies under its overlay (the character's
// silhouette on a card of its own), which takes the taps, so a locked character cannot be selected;
// the buy button sits on the overlay, which the purchase hides, so an owned character cannot be
// bought.
#include "content/characters.h"
#include "content/menu/character_pictures.h"
#include "content/menu/menu_parts.h"
#include "menu/character_selection.h"
#include "menu/menu_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace thumparo {

namespace palette = menu_colors;
using widgets::Box;

namespace {

constexpr Vec2 kCard{300, 300};
constexpr float kCardGap = 30;
constexpr float kFirstRowY = 250;
constexpr int kColumns = 3;
constexpr Color kLockedCard{0.62f, 0.66f, 0.78f, 1};

std::string Numbered(const std::string& field, int k) {
  return field + ":" + std::to_string(k);
}

void Stage(Engine& engine, Transform& shop, Character_Selection& selection) {
  for (int k = 0; k < kCharacters; ++k) {
    const CharacterLook& character = Characters()[static_cast<size_t>(k)];
    UiRect& display = CharacterPicture(engine, shop, Numbered("Ch", k),
                                       {Vec2(0.5f), Vec2(0, 630), Vec2(300, 340)}, character);
    widgets::Label(engine, display.GetTransform(), "Name",
                   {Vec2(0.5f, 0), Vec2(0, -60), Vec2(400, 60)}, character.name, 52);
    display.Object().SetActive(false);
    selection.Ch.push_back(display.Object());
  }
}

void CharacterCard(Engine& engine, Transform& shop, Character_Selection& selection, int k) {
  const CharacterLook& character = Characters()[static_cast<size_t>(k)];
  const std::string key = std::to_string(k);
  const Vec2 at((kCard.x + kCardGap) * static_cast<float>(k % kColumns - 1),
                kFirstRowY - (kCard.y + kCardGap * 0.7f) * static_cast<float>(k / kColumns));
  const Box box{Vec2(0.5f), at, kCard};

  Button& card = OperationButton(engine, shop, selection, "Select_Char", key, box, "panel",
                                 colors::kWhite, "");
  CharacterPicture(engine, card.GetTransform(), "Figure", {Vec2(0.5f), Vec2(0, 28), Vec2(200, 236)},
                   character);
  widgets::Label(engine, card.GetTransform(), "Name", {Vec2(0.5f), Vec2(0, -85), Vec2(280, 50)},
                 character.name, 38, palette::kInk);

  Image& marker =
      widgets::Picture(engine, shop, Numbered("Selected_Character", k),
                       {Vec2(0.5f), at + Vec2(0, -128), Vec2(230, 46)}, "bar", palette::kGo);
  widgets::Label(engine, marker.GetTransform(), "Words", {Vec2(0.5f), Vec2(0), Vec2(220, 44)},
                 "SELECTED", 30);
  marker.Object().SetActive(false);
  selection.Selected_Character.push_back(marker.Object());

  // Locked, the card shows who is to be had: the character's outline in the dark, its name and
  // the lock in the corner.
  Image& overlay =
      widgets::Picture(engine, shop, "Disable_Character" + key, box, "panel", kLockedCard);
  overlay.raycastTarget = true;
  CharacterPicture(engine, overlay.GetTransform(), "Silhouette",
                   {Vec2(0.5f), Vec2(0, 55), Vec2(160, 190)}, character, PictureLook::Silhouette);
  widgets::Picture(engine, overlay.GetTransform(), "Lock", {Vec2(0.5f), Vec2(105, 105), Vec2(60)},
                   "lock", colors::kWhite);
  Button& buy =
      OperationButton(engine, overlay.GetTransform(), selection, "Buy", key,
                      {Vec2(0.5f), Vec2(0, -90), Vec2(230, 90)}, "button", palette::kWarm, "");
  widgets::Picture(engine, buy.GetTransform(), "Icon", {Vec2(0, 0.5f), Vec2(14, 0), Vec2(64)},
                   "cash", colors::kWhite);
  widgets::Label(engine, buy.GetTransform(), "Price", {Vec2(1, 0.5f), Vec2(-18, 0), Vec2(140, 80)},
                 "1000", 44)
      .alignment = TextAlignment::MiddleRight;
  selection.Disable_Character(k) = overlay.Object();
}

void NotEnoughCash(MenuBuild& build, Transform& shop, Character_Selection& selection) {
  Engine& engine = build.engine;
  UiRect& panel = widgets::Stretch(engine, shop, "NO_Money");
  widgets::Blocker(engine, panel.GetTransform(), "Shade", palette::kShade);
  Transform& card = Card(engine, panel.GetTransform(), Vec2(0), Vec2(860, 760), "Not enough cash");
  widgets::Label(engine, card, "Why", {Vec2(0.5f), Vec2(0, 130), Vec2(760, 160)},
                 "A character costs 1000: you need more than that. Win levels to earn cash!", 44,
                 palette::kInk);
  selection.T_Cash_Text_Low_Cash =
      CashPlate(engine, card, "T_Cash_Text_Low_Cash", {Vec2(0.5f), Vec2(0, -50), Vec2(300, 100)});
  OperationButton(engine, card, build.menu, "False_Back", Ref<SceneObject>(panel.Object()),
                  {Vec2(0.5f), Vec2(0, -230), Vec2(360, 130)}, "button", palette::kGo, "OK", 60);
  panel.Object().SetActive(false);
  selection.NO_Money = panel.Object();
}

}  // namespace

void BuildShopPanel(MenuBuild& build, Text& menuCashLabel) {
  Engine& engine = build.engine;
  MenuManager& menu = build.menu;
  UiRect& panel = Panel(build, "Shop_Pan", palette::kSky);
  menu.Shop_Pan = panel.Object();
  menu.Car_Selec_Pannel = panel.Object();
  Transform& shop = panel.GetTransform();
  // Awake from the start, so the main panel's cash label follows the cash before the shop opens.
  auto& selection = engine.CreateObject("Character_Selection").AddComponent<Character_Selection>();
  BackArrow(engine, shop, menu, "BackShop_Menu");
  Title(engine, shop, "SHOP", 850, 100);
  selection.T_Cash_Text_CH =
      CashPlate(engine, shop, "T_Cash_Text_CH", {Vec2(1, 1), Vec2(-40, -50), Vec2(300, 100)});
  selection.T_Cash_Text_Menu = menuCashLabel;
  Stage(engine, shop, selection);
  for (int k = 0; k < kCharacters; ++k) CharacterCard(engine, shop, selection, k);
  OperationButton(engine, shop, menu, "Play_Btn_car", {},
                  {Vec2(0.5f), Vec2(0, -700), Vec2(480, 140)}, "button", palette::kGo, "PLAY", 72);
  NotEnoughCash(build, shop, selection);
}

}  // namespace thumparo
