// The menu's privacy, main, mode, exit and loading panels.
#include "content/characters.h"
#include "content/essentials_holder.h"
#include "content/level/level_looks.h"
#include "content/menu/character_pictures.h"
#include "content/menu/menu_parts.h"
#include "foundation/colour_names.h"
#include "foundation/game_essentials.h"
#include "foundation/scene_loader.h"
#include "menu/chosen_character_view.h"
#include "menu/menu_manager.h"
#include "menu/sharing.h"
#include "platform/bridge/platform_services.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace thumparo {

namespace palette = menu_colors;
using widgets::Box;

namespace {
constexpr const char* kGameTitle = "THUMPARO";
// A position in the engine's scene list, so reordering the scenes changes what Continue loads.
constexpr int kStartScreenIndex = 1;
}  // namespace

// Like the other builders here, it stores its panel in the menu's field, through which the menu
// reaches it, and binds the buttons to the menu's methods by name.
void BuildPrivacyPanel(MenuBuild& build) {
  Engine& engine = build.engine;
  MenuManager& menu = build.menu;
  UiRect& panel = Panel(build, "Privacy_Pan", palette::kSky);
  menu.Privacy_Pan = panel.Object();
  Title(engine, panel.GetTransform(), kGameTitle, 700, 150);
  // The card's transform is the parent of what follows, so those positions count from the card's
  // middle, not the screen's.
  Transform& card =
      Card(engine, panel.GetTransform(), Vec2(0, -60), Vec2(900, 1000), "Your privacy");
  widgets::Label(engine, card, "Terms", {Vec2(0.5f), Vec2(0, 170), Vec2(780, 380)},
                 "We keep your progress on this device and show adverts to keep the game free. "
                 "Please read and accept our privacy terms to play.",
                 46, palette::kInk);
  OperationButton(engine, card, menu, "pp_Btn", {}, {Vec2(0.5f), Vec2(0, -130), Vec2(600, 120)},
                  "button", palette::kCool, "Privacy terms", 50);
  OperationButton(engine, card, menu, "Accept_Privacy", {},
                  {Vec2(0.5f), Vec2(0, -330), Vec2(600, 160)}, "button", palette::kGo, "Accept",
                  68);
}

// Returns the cash label, because nothing here fills it in; the caller has to connect it to the
// balance.
Text& BuildMainPanel(MenuBuild& build) {
  Engine& engine = build.engine;
  MenuManager& menu = build.menu;
  UiRect& panel = Panel(build, "MainMenu_Pannel", palette::kSky);
  menu.MainMenu_Pannel = panel.Object();
  Transform& main = panel.GetTransform();
  Title(engine, main, kGameTitle, 560, 150);
  // The player's own character between two of the crowd's colours.
  const struct {
    const char* color;
    float x;
  } crowd[] = {{colours::kPink, -240}, {colours::kYellow, 240}};
  // Added before the chosen character, so that one stands in front: the side figures reach in to x
  // = 110 either way, while its box reaches out to 170.
  for (const auto& figure : crowd)
    widgets::Picture(engine, main, std::string(figure.color) + "Runner",
                     {Vec2(0.5f), Vec2(figure.x, 160), Vec2(260)}, "figure",
                     CrowdColor(figure.color));
  UiRect& chosen =
      widgets::Rect(engine, main, "Chosen_Character", {Vec2(0.5f), Vec2(0, 250), Vec2(340, 450)});
  auto& view = chosen.Object().AddComponent<ChosenCharacterView>();
  // A picture is built for each character up front and hidden, so the spot stays empty until the
  // view switches one on. Pushing them in order keeps the index in looks equal to the character's
  // index in the table, which must hold at least kCharacters entries.
  for (int k = 0; k < kCharacters; ++k) {
    UiRect& look = CharacterPicture(engine, chosen.GetTransform(), "Look:" + std::to_string(k),
                                    {Vec2(0.5f), Vec2(0), Vec2(340, 450)},
                                    Characters()[static_cast<size_t>(k)]);
    look.Object().SetActive(false);
    view.looks.push_back(look.Object());
  }
  // Anchored to the top right corner and moved 40 in and 50 down, so it keeps to the corner when
  // the screen's shape changes.
  Text& cash =
      CashPlate(engine, main, "T_Cash_Text_Menu", {Vec2(1, 1), Vec2(-40, -50), Vec2(300, 100)});
  IconButton(engine, main, menu, "Setting_Btn", {}, Vec2(-435, 850), "gear", Color(0, 0, 0, 0.3f),
             "", 130);
  OperationButton(engine, main, menu, "Play_Btn", {}, {Vec2(0.5f), Vec2(0, -130), Vec2(640, 200)},
                  "button", palette::kGo, "PLAY", 96);
  OperationButton(engine, main, menu, "Shop_Btn", {}, {Vec2(0.5f), Vec2(0, -350), Vec2(520, 150)},
                  "button", palette::kWarm, "SHOP", 70);
  // The four icons of this row are 220 apart and 140 wide, from -330 to 330, which leaves gaps of
  // 80. A fifth would need new positions for all of them.
  IconButton(engine, main, menu, "RateUs_Btn", {}, Vec2(-330, -530), "star", palette::kWarm,
             "Rate us", 140);
  IconButton(engine, main, menu, "MOreGames_Btn", {}, Vec2(-110, -530), "plus", palette::kCool,
             "More games", 140);
  // This button and the next call the sharing object instead of the menu.
  IconButton(engine, main, build.sharing, "OnAndroid_TextSharing_Click", {}, Vec2(110, -530),
             "next", palette::kGo, "Share", 140);
  IconButton(engine, main, build.sharing, "LIKE_US", {}, Vec2(330, -530), "heart", palette::kStop,
             "Like us", 140);
  IconButton(engine, main, menu, "pp_Btn", {}, Vec2(-420, -690), "lock", palette::kQuiet, "Privacy",
             110);
  Button& exit = IconButton(engine, main, menu, "ExitButton", {}, Vec2(420, -690), "close",
                            palette::kStop, "Exit", 110);
  // A browser tab is closed by its player, never by the page.
  if (engine.GetPlatform().Platform() == RuntimePlatform::WebGLPlayer)
    exit.Object().SetActive(false);
  return cash;
}

// Has to run after the shop panel is stored in the menu, because the Characters button takes
// menu.Shop_Pan as its argument while it is being built.
void BuildModePanel(MenuBuild& build) {
  Engine& engine = build.engine;
  MenuManager& menu = build.menu;
  UiRect& panel = Panel(build, "Mode_Pan", palette::kSky);
  menu.Mode_Pan = panel.Object();
  Transform& mode = panel.GetTransform();
  BackArrow(engine, mode, menu, "BackMode_Menu");
  Title(engine, mode, "PLAY", 620, 130);
  // The rows are 240 apart at y = 260, 20 and -220, so buttons 190 tall leave gaps of 50.
  const Vec2 wide(720, 190);
  OperationButton(engine, mode, menu, "Mode_Levels", {}, {Vec2(0.5f), Vec2(0, 260), wide}, "button",
                  palette::kGo, "Levels", 72);
  // The shop is where a runner is chosen too; its play button leads to the levels.
  Button& characters =
      OperationButton(engine, mode, menu, "True_Back", Ref<SceneObject>(menu.Shop_Pan),
                      {Vec2(0.5f), Vec2(0, 20), wide}, "button", palette::kWarm, "Characters", 72);
  // A second binding on the same button: one press passes the shop panel to the first call and
  // this panel to the second. Mode_Pan was set at the top of this function, so the reference is
  // already filled.
  characters.onClick.AddBinding(menu, "False_Back", Ref<SceneObject>(menu.Mode_Pan));
  // The start screen resumes the saved level.
  const GameEssentials* holder = LiveEssentials(engine);
  // Continue is left out when there is no live holder, when it has no scene loader, or when the
  // list is too short: with a single scene 1 > 1 fails, which also keeps the index below within
  // the list. The choice is made once, while the panel is built.
  if (holder && holder->SL && engine.SceneCount() > kStartScreenIndex) {
    // Keeps the scene's name rather than its index, since LoadScene is given a name.
    const std::string start = engine.Scenes()[kStartScreenIndex].name;
    OperationButton(engine, mode, *holder->SL, "LoadScene", start,
                    {Vec2(0.5f), Vec2(0, -220), wide}, "button", palette::kCool, "Continue", 72);
  }
}

void BuildExitPanel(MenuBuild& build) {
  Engine& engine = build.engine;
  MenuManager& menu = build.menu;
  UiRect& panel = Panel(build, "Exit_Pan", palette::kSky);
  menu.Exit_Pan = panel.Object();
  Transform& card = Card(engine, panel.GetTransform(), Vec2(0), Vec2(860, 620), "Leave the game?");
  widgets::Label(engine, card, "Ask", {Vec2(0.5f), Vec2(0, 60), Vec2(760, 120)},
                 "Your progress is saved.", 46, palette::kInk);
  // The two answers are 320 wide and centred at -190 and 190, which leaves 60 between them and
  // keeps both inside the card's width of 860.
  OperationButton(engine, card, menu, "ExitYes_Btn", {},
                  {Vec2(0.5f), Vec2(-190, -170), Vec2(320, 140)}, "button", palette::kStop, "Yes",
                  64);
  OperationButton(engine, card, menu, "ExitNO_Btn", {},
                  {Vec2(0.5f), Vec2(190, -170), Vec2(320, 140)}, "button", palette::kGo, "No", 64);
}

// Makes two separate panels, each with its own field in the menu, so either can be shown without
// the other. Only the first carries the game's title, and its label sits lower to make room.
void BuildLoadingPanels(MenuBuild& build) {
  Engine& engine = build.engine;
  MenuManager& menu = build.menu;
  UiRect& first = Panel(build, "Loading_pnl", palette::kSkyDeep);
  menu.Loading_pnl = first.Object();
  Title(engine, first.GetTransform(), kGameTitle, 200, 150);
  widgets::Label(engine, first.GetTransform(), "LoadingText",
                 {Vec2(0.5f), Vec2(0, -60), Vec2(800, 120)}, "Loading...", 64);
  UiRect& second = Panel(build, "Loading_pnl2", palette::kSkyDeep);
  menu.Loading_pnl2 = second.Object();
  widgets::Label(engine, second.GetTransform(), "LoadingText",
                 {Vec2(0.5f), Vec2(0, 0), Vec2(800, 140)}, "Loading...", 80);
}

}  // namespace thumparo
