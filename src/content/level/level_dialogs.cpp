// The level flow and the dialogs around a run; the two result dialogs are in
// level_result_dialogs.cpp.
#include "content/level/level_dialogs.h"

#include "content/advert_objects.h"
#include "content/dialog_widgets.h"
#include "content/essentials_holder.h"
#include "content/level/level_parts.h"
#include "content/sound_bank.h"
#include "foundation/game_essentials.h"
#include "foundation/sound_haptic_manager.h"
#include "level_ui/level_flow.h"
#include "level_ui/ui_manager.h"
#include "menu/rating.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/back_key.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace thumparo {

namespace {

using widgets::Box;
namespace palette = dialog_colors;

constexpr int kDialogCanvasOrder = 10;  // above the heads-up display

// The background music the level's settings mute: the live holder's.
Ref<AudioSource> LevelMusic(Engine& engine) {
  const GameEssentials* holder = LiveEssentials(engine);
  return holder && holder->SHM ? holder->SHM->bgAS : Ref<AudioSource>();
}

UiRect& Dialog(LevelBuild& build, Transform& canvas, const std::string& name, bool shown) {
  UiRect& dialog = widgets::Stretch(build.engine, canvas, name);
  dialog.Object().SetActive(shown);
  return dialog;
}

// A card in the middle of the screen with a title along its top.
Transform& Card(LevelBuild& build, Transform& dialog, Vec2 size, const std::string& title) {
  Image& card = widgets::Picture(build.engine, dialog, "Card", {Vec2(0.5f), Vec2(0), size}, "panel",
                                 colors::kWhite);
  widgets::Label(build.engine, card.GetTransform(), "Title",
                 {Vec2(0.5f, 1), Vec2(0, -40), Vec2(size.x - 80, 140)}, title, 76, palette::kInk);
  return card.GetTransform();
}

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
  Button& button = FlowButton(build, parent, flow, operation, {Vec2(0.5f), position, Vec2(150)},
                              "circle", color, "");
  widgets::Picture(build.engine, button.GetTransform(), "Icon", {Vec2(0.5f), Vec2(0), Vec2(80)},
                   icon, colors::kWhite);
  widgets::Label(build.engine, button.GetTransform(), "Caption",
                 {Vec2(0.5f, 0), Vec2(0, -60), Vec2(260, 50)}, caption, 34, palette::kInk);
  return button;
}

// The screen before the run is the heads-up display's start screen (its tap-to-start button,
// with the power-up shop on it): either way of starting hides it, the flow's play button through
// the flow, a tap anywhere else through the display, which then shows the run overlay too.
void BuildBeforeRun(LevelBuild& build, Game_Manager_ZOR& flow) {
  SceneObject* screen = nullptr;
  for (Transform* child : build.uiManager->ingameObj->GetTransform().Children())
    if (child->Object().Name() == "TapToStart") screen = &child->Object();
  if (!screen) throw MissingReference(typeid(SceneObject));
  flow.GamePlay_Menu_dilogue = *screen;
  Button& play =
      FlowButton(build, screen->GetTransform(), flow, "Tap_Play_btn",
                 {Vec2(0.5f), Vec2(0, -400), Vec2(380, 130)}, "button", palette::kGo, "");
  widgets::Picture(build.engine, play.GetTransform(), "Icon", {Vec2(0.5f), Vec2(-110, 0), Vec2(64)},
                   "play", colors::kWhite);
  widgets::Label(build.engine, play.GetTransform(), "Caption",
                 {Vec2(0.5f), Vec2(35, 0), Vec2(220, 110)}, "PLAY", 60);
}

void BuildRunOverlay(LevelBuild& build, Transform& canvas, Game_Manager_ZOR& flow) {
  Engine& engine = build.engine;
  UiRect& dialog = Dialog(build, canvas, "GamePlay_dilogue", false);
  flow.GamePlay_dilogue = dialog.Object();
  Transform& overlay = dialog.GetTransform();
  Button& pause =
      FlowButton(build, overlay, flow, "Puase_dialogue_On", {Vec2(0, 1), Vec2(25, -35), Vec2(110)},
                 "circle", Color(0, 0, 0, 0.35f), "");
  widgets::Picture(engine, pause.GetTransform(), "Icon", {Vec2(0.5f), Vec2(0), Vec2(64)}, "pause",
                   colors::kWhite);
  Image& cash =
      widgets::Picture(engine, overlay, "CashPanel", {Vec2(0, 1), Vec2(150, -45), Vec2(230, 90)},
                       "rounded", Color(0, 0, 0, 0.35f));
  widgets::Picture(engine, cash.GetTransform(), "CashIcon", {Vec2(0, 0.5f), Vec2(10, 0), Vec2(70)},
                   "cash", colors::kWhite);
  flow.TotalCash_GamePLay = widgets::Label(engine, cash.GetTransform(), "TotalCash_GamePLay",
                                           {Vec2(1, 0.5f), Vec2(-10, 0), Vec2(135, 80)}, "0", 48);
  flow.TotalCash_GamePLay->alignment = TextAlignment::MiddleRight;
  // A big balance shrinks to stay clear of the icon and in the pill.
  flow.TotalCash_GamePLay->bestFit = true;
}

void BuildPauseDialog(LevelBuild& build, Transform& canvas, Game_Manager_ZOR& flow) {
  UiRect& dialog = Dialog(build, canvas, "Level_Pause_dilogue", false);
  flow.Level_Pause_dilogue = dialog.Object();
  widgets::Blocker(build.engine, dialog.GetTransform(), "Shade", palette::kShade);
  Transform& card = Card(build, dialog.GetTransform(), Vec2(860, 1200), "Paused");
  flow.current_Levl_Text =
      widgets::Label(build.engine, card, "current_Levl_Text",
                     {Vec2(0.5f, 1), Vec2(0, -170), Vec2(760, 70)}, "Level", 48, palette::kInk);
  const Vec2 wide(600, 150);
  FlowButton(build, card, flow, "Puase_dialogue_oFF", {Vec2(0.5f), Vec2(0, 230), wide}, "button",
             palette::kGo, "Resume");
  FlowButton(build, card, flow, "Retry_gameplay_btn", {Vec2(0.5f), Vec2(0, 45), wide}, "button",
             palette::kAgain, "Restart");
  FlowButton(build, card, flow, "Back_MainMenu_Btn", {Vec2(0.5f), Vec2(0, -140), wide}, "button",
             palette::kAway, "Menu");
  IconButton(build, card, flow, "RateUs_Button_Simple", Vec2(-240, -370), "star", palette::kAgain,
             "Rate us");
  IconButton(build, card, flow, "MOreGames_Button", Vec2(0, -370), "plus", palette::kAway,
             "More games");
  IconButton(build, card, flow, "pp_Btn_btn", Vec2(240, -370), "lock", palette::kQuiet, "Privacy");
}

// Five stars and the controls they offer: a low rating the thanks button, a high one the rate and
// later buttons. Before any star is tapped only the later button shows, the way out without a
// rating.
void BuildRateDialog(LevelBuild& build, Transform& canvas, Game_Manager_ZOR& flow) {
  Engine& engine = build.engine;
  UiRect& dialog = Dialog(build, canvas, "Rate_Us_dilogue", false);
  flow.Rate_Us_dilogue = dialog.Object();
  widgets::Blocker(engine, dialog.GetTransform(), "Shade", palette::kShade);
  Transform& card = Card(build, dialog.GetTransform(), Vec2(860, 800), "Like the game?");
  widgets::Label(engine, card, "Ask", {Vec2(0.5f), Vec2(0, 210), Vec2(780, 70)},
                 "Tap the stars to rate it", 44, palette::kInk);
  auto& stars = MakeObject(build, "Rateus_Code", &card).AddComponent<Rateus_Code>();
  const struct {
    const char* operation;
    Ref<SceneObject> Rateus_Code::*lit;
  } row[] = {{"Star_one", &Rateus_Code::Star1},
             {"Star_Two", &Rateus_Code::Star2},
             {"Star_Three", &Rateus_Code::Star3},
             {"Star_Four", &Rateus_Code::Star4},
             {"Star_Five", &Rateus_Code::Star5}};
  for (int k = 0; k < 5; ++k) {
    Button& star = widgets::ButtonWidget(engine, card, row[k].operation,
                                         {Vec2(0.5f), Vec2(-300.0f + 150.0f * k, 80), Vec2(130)},
                                         "starempty", colors::kWhite, "");
    star.onClick.AddBinding(stars, row[k].operation);
    Image& lit = widgets::Picture(engine, star.GetTransform(), "Star" + std::to_string(k + 1),
                                  {Vec2(0.5f), Vec2(0), Vec2(130)}, "star", colors::kWhite);
    lit.Object().SetActive(false);
    stars.*row[k].lit = lit.Object();
  }
  Button& rate =
      FlowButton(build, card, flow, "RateusButton", {Vec2(0.5f), Vec2(0, -110), Vec2(600, 140)},
                 "button", palette::kGo, "Rate now");
  rate.Object().SetActive(false);
  stars.Rate_Us = rate.Object();
  Button& thanks =
      FlowButton(build, card, flow, "Thanks_Button", {Vec2(0.5f), Vec2(0, -110), Vec2(600, 140)},
                 "button", palette::kAway, "Thank you!");
  thanks.Object().SetActive(false);
  stars.Thanks = thanks.Object();
  stars.Later =
      FlowButton(build, card, flow, "Later_Button", {Vec2(0.5f), Vec2(0, -280), Vec2(360, 110)},
                 "button", palette::kQuiet, "Later", 46)
          .Object();
}

void BuildLoadingOverlay(LevelBuild& build, Transform& canvas, Game_Manager_ZOR& flow) {
  UiRect& dialog = Dialog(build, canvas, "Loading_GamePlay_dilogue", false);
  flow.Loading_GamePlay_dilogue = dialog.Object();
  widgets::Blocker(build.engine, dialog.GetTransform(), "Shade", Color(0.05f, 0.06f, 0.1f, 0.94f));
  widgets::Label(build.engine, dialog.GetTransform(), "LoadingText",
                 {Vec2(0.5f), Vec2(0, 0), Vec2(800, 140)}, "Loading...", 80);
}

}  // namespace

void BuildLevelFlow(LevelBuild& build) {
  Engine& engine = build.engine;
  BuildAdvertObjects(engine);

  SceneObject& object = MakeObject(build, "Game_Manager_ZOR");
  auto& flow = object.AddComponent<Game_Manager_ZOR>();
  auto& click =
      MakeObject(build, "Click_sounds", &object.GetTransform()).AddComponent<AudioSource>();
  click.clip = GameSounds().buttonClick;
  flow.Click_sounds = click;
  flow.Bg_Sounds = LevelMusic(engine);

  Canvas& canvas = Canvas::Create(engine, "LevelFlowCanvas", kDialogCanvasOrder);
  // With the display's canvas: the pause button and the cash keep to the top of any screen.
  canvas.SetExpandToScreen(true);
  Transform& root = canvas.GetTransform();
  // Later siblings lie on top: the loading overlay covers everything.
  BuildBeforeRun(build, flow);
  BuildRunOverlay(build, root, flow);
  BuildPauseDialog(build, root, flow);
  BuildRateDialog(build, root, flow);
  BuildLevelCompleteDialog(build, root, flow);
  BuildLevelFailDialog(build, root, flow);
  BuildLoadingOverlay(build, root, flow);

  // Esc, as a phone's back: the rate dialog means later, the pause dialog resumes, a run pauses
  // and so does the screen before it, a result panel goes to the menu. Nothing under the loading
  // overlay or an advert.
  auto& back = MakeObject(build, "BackKey").AddComponent<BackKey>();
  back.steps.push_back(RunStep("Rate_Us_dilogue", flow, "Later_Button"));
  back.steps.push_back(ClickStep("Puase_dialogue_oFF"));
  back.steps.push_back(ClickStep("Puase_dialogue_On"));
  back.steps.push_back(RunStep("TapToStart", flow, "Puase_dialogue_On"));
  back.steps.push_back(ClickStep("Back_MainMenu_Btn"));
}

}  // namespace thumparo
