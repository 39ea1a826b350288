// The level-complete and level-failed dialogs, each holding its result panel. The panels' widgets
// start small, turned or below the screen; the panels' entrance brings them into place.
#include "content/dialog_widgets.h"
#include "content/level/level_dialogs.h"
#include "content/level/level_parts.h"
#include "level_ui/level_completed.h"
#include "level_ui/level_failed.h"
#include "level_ui/level_flow.h"
#include "level_ui/ui_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace thumparo {

namespace {

namespace palette = dialog_colors;

// Positions from the middle of the screen. The panel's button rises from below the screen to
// y = 380 of the canvas, which is 580 under the middle.
constexpr float kButtonStartY = -1160;
constexpr float kButtonEndY = -580;

// Happy faces for a win, sad ones for a loss.
std::vector<SpriteRef> Faces(const char* name) {
  std::vector<SpriteRef> faces;
  for (int variant = 0; variant < 4; ++variant)
    faces.push_back(MakeSprite(name + std::to_string(variant), Vec2(320)));
  return faces;
}

struct PanelParts {
  Transform* panel;
  Ref<Image> banner;
  Ref<Image> smiley;
};

// The dialog, its shade and card, and a panel with a banner (scaled to nothing) and a smiley
// (scaled to nothing and upside down) for the entrance to bring in.
PanelParts BuildPanel(LevelBuild& build, Transform& canvas, const std::string& dialogName,
                      const std::string& panelName, const std::string& bannerName,
                      const std::string& words, const Color& bannerColor) {
  Engine& engine = build.engine;
  UiRect& dialog = widgets::Stretch(engine, canvas, dialogName);
  dialog.Object().SetActive(false);
  widgets::Blocker(engine, dialog.GetTransform(), "Shade", palette::kShade);
  UiRect& panel = widgets::Stretch(engine, dialog.GetTransform(), panelName);
  widgets::Picture(engine, panel.GetTransform(), "Card",
                   {Vec2(0.5f), Vec2(0, 160), Vec2(880, 1080)}, "panel", colors::kWhite);
  Image& banner =
      widgets::Picture(engine, panel.GetTransform(), bannerName,
                       {Vec2(0.5f), Vec2(0, 700), Vec2(840, 180)}, "rounded", bannerColor);
  widgets::Label(engine, banner.GetTransform(), "Words", {Vec2(0.5f), Vec2(0), Vec2(800, 160)},
                 words, 84);
  banner.GetTransform().SetLocalScale(Vec3(0));
  Image& smiley = widgets::Picture(engine, panel.GetTransform(), "simlyImg",
                                   {Vec2(0.5f), Vec2(0, 380), Vec2(320)}, "smiley", colors::kWhite);
  smiley.GetTransform().SetLocalScale(Vec3(0));
  smiley.GetTransform().SetLocalEulerAngles(Vec3(0, 0, 180));
  return {&panel.GetTransform(), banner, smiley};
}

// A label with a cash note before it.
Text& CashLine(LevelBuild& build, Transform& parent, const std::string& name, float y, int fontSize,
               const std::string& caption) {
  Engine& engine = build.engine;
  widgets::Label(engine, parent, name + "Caption", {Vec2(0.5f), Vec2(0, y + 80), Vec2(600, 60)},
                 caption, 40, palette::kInk);
  widgets::Picture(engine, parent, name + "Icon", {Vec2(0.5f), Vec2(-110, y), Vec2(100)}, "cash",
                   colors::kWhite);
  Text& label = widgets::Label(engine, parent, name, {Vec2(0.5f), Vec2(70, y), Vec2(260, 110)}, "0",
                               fontSize, palette::kInk);
  label.alignment = TextAlignment::MiddleLeft;
  label.bestFit = true;
  return label;
}

Button& PanelButton(LevelBuild& build, Transform& panel, const std::string& name,
                    const std::string& caption, const Color& color) {
  return widgets::ButtonWidget(build.engine, panel, name,
                               {Vec2(0.5f), Vec2(0, kButtonStartY), Vec2(460, 160)}, "button",
                               color, caption, 64);
}

void HomeButton(LevelBuild& build, Transform& panel, Game_Manager_ZOR& flow) {
  Button& home = widgets::ButtonWidget(build.engine, panel, "Back_MainMenu_Btn",
                                       {Vec2(0.5f), Vec2(-360, kButtonEndY), Vec2(130)}, "circle",
                                       palette::kAway, "");
  widgets::Picture(build.engine, home.GetTransform(), "Icon", {Vec2(0.5f), Vec2(0), Vec2(70)},
                   "home", colors::kWhite);
  home.onClick.AddBinding(flow, "Back_MainMenu_Btn");
}

}  // namespace

void BuildLevelCompleteDialog(LevelBuild& build, Transform& canvas, Game_Manager_ZOR& flow) {
  const PanelParts parts = BuildPanel(build, canvas, "Level_Complete_dilogue", "levelcompleteObj",
                                      "youwin", "Level complete!", Color(1.0f, 0.72f, 0.15f, 1));
  Transform& panel = *parts.panel;
  flow.Level_Complete_dilogue = panel.Parent()->Object();
  auto& result = panel.Object().AddComponent<LevelCompleted>();
  result.youwin = parts.banner;
  result.simlyImg = parts.smiley;
  result.smilies = Faces("smiley");
  flow.RandomCash_text = CashLine(build, panel, "RandomCash_text", 90, 84, "Reward");
  flow.Total_Cash_Txt_Complete =
      CashLine(build, panel, "Total_Cash_Txt_Complete", -170, 56, "Cash");
  result.ladderStepTxt =
      widgets::Label(build.engine, panel, "ladderStepTxt",
                     {Vec2(0.5f), Vec2(0, -300), Vec2(760, 70)}, "", 52, palette::kInk);
  Button& next = PanelButton(build, panel, "Next_Level_btn", "Next", palette::kGo);
  // Both counters advance: the flow's first, then the panel's, which loads the next level.
  next.onClick.AddBinding(flow, "Next_Level_btn");
  next.onClick.AddBinding(result, "Next");
  result.nextBtn = next;
  HomeButton(build, panel, flow);
  build.uiManager->levelcompleteObj = panel.Object();
}

void BuildLevelFailDialog(LevelBuild& build, Transform& canvas, Game_Manager_ZOR& flow) {
  const PanelParts parts = BuildPanel(build, canvas, "Level_Fail_dilogue", "levelfailObj",
                                      "youloose", "Level failed", Color(0.92f, 0.3f, 0.3f, 1));
  Transform& panel = *parts.panel;
  flow.Level_Fail_dilogue = panel.Parent()->Object();
  auto& result = panel.Object().AddComponent<LevelFailed>();
  result.youloose = parts.banner;
  result.simlyImg = parts.smiley;
  result.smilies = Faces("sadface");
  flow.Total_Cash_Txt_fail = CashLine(build, panel, "Total_Cash_Txt_fail", -40, 64, "Cash");
  Button& retry = PanelButton(build, panel, "Retry_btn", "Retry", palette::kAgain);
  retry.onClick.AddBinding(flow, "Retry_btn");
  retry.onClick.AddBinding(result, "Retry");
  result.retry = retry;
  HomeButton(build, panel, flow);
  build.uiManager->levelfailObj = panel.Object();
}

}  // namespace thumparo
