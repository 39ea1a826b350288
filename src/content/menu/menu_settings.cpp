// The menu's settings panel: the sound, music and colour-shapes toggles and the player-name entry.
#include <cctype>

#include "content/menu/menu_parts.h"
#include "foundation/pref_keys.h"
#include "menu/colour_shapes_setting.h"
#include "menu/menu_manager.h"
#include "menu/name_entry.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/text_input.h"
#include "platform/ui/ui_rect.h"

namespace thumparo {

namespace palette = menu_colors;
using widgets::Box;

namespace {

constexpr int kNameLimit = 16;
constexpr int kStoredOff = 1;  // "SoundOn" / "MusicOn" as the toggles store them

struct Toggle {
  Ref<SceneObject> switchOff;  // shown while on: a press switches off
  Ref<SceneObject> switchOn;
};

// "Colour shapes" names its objects "ColourShapes…".
std::string ObjectName(const std::string& setting) {
  std::string name;
  bool upper = false;
  for (const char c : setting) {
    if (c == ' ') {
      upper = true;
      continue;
    }
    name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    upper = false;
  }
  return name;
}

// A setting's row: its name and a pair of buttons of which one shows, bound to `target`'s
// operations, which only store the setting (and mute a source); the pair swaps itself, without a
// click. The row starts as the stored setting is (`startsOn`).
Toggle ToggleRow(MenuBuild& build, Transform& card, Component& target, const std::string& setting,
                 float y, const std::string& onOperation, const std::string& offOperation,
                 const std::string& icon, const std::string& iconOff, bool startsOn) {
  Engine& engine = build.engine;
  Text& label =
      widgets::Label(engine, card, ObjectName(setting) + "Label",
                     {Vec2(0.5f), Vec2(-170, y), Vec2(360, 100)}, setting, 60, palette::kInk);
  label.alignment = TextAlignment::MiddleLeft;
  label.bestFit = true;
  const Box box{Vec2(0.5f), Vec2(200, y), Vec2(280, 120)};
  Button& off = OperationButton(engine, card, target, offOperation, {}, box, "button", palette::kGo,
                                "ON", 56);
  Button& on = OperationButton(engine, card, target, onOperation, {}, box, "button",
                               palette::kQuiet, "OFF", 56);
  widgets::Picture(engine, off.GetTransform(), "Icon", {Vec2(0, 0.5f), Vec2(24, 0), Vec2(64)}, icon,
                   colors::kWhite);
  widgets::Picture(engine, on.GetTransform(), "Icon", {Vec2(0, 0.5f), Vec2(24, 0), Vec2(64)},
                   iconOff, colors::kWhite);
  (startsOn ? on : off).Object().SetActive(false);
  const Ref<SceneObject> offObject = off.Object();
  const Ref<SceneObject> onObject = on.Object();
  off.onClick.AddListener([offObject, onObject] {
    offObject->SetActive(false);
    onObject->SetActive(true);
  });
  on.onClick.AddListener([offObject, onObject] {
    onObject->SetActive(false);
    offObject->SetActive(true);
  });
  return {offObject, onObject};
}

void NameEntry(MenuBuild& build, Transform& card, SceneManagment& names) {
  Engine& engine = build.engine;
  widgets::Label(engine, card, "NameLabel", {Vec2(0.5f), Vec2(0, -170), Vec2(760, 80)}, "Your name",
                 52, palette::kInk);
  Image& field =
      widgets::Picture(engine, card, "InputText", {Vec2(0.5f), Vec2(0, -265), Vec2(700, 120)},
                       "rounded", Color(0.9f, 0.92f, 0.96f, 1));
  auto& input = field.Object().AddComponent<TextInput>();
  input.placeholder = "Type your name";
  input.characterLimit = kNameLimit;
  input.SetText(Read(engine.GetPrefs(), keys::kName));
  auto& style = field.Object().AddComponent<Text>();
  style.fontSize = 52;
  style.color = palette::kInk;
  style.alignment = TextAlignment::MiddleLeft;
  input.onEndEdit.AddBinding(names, "NameInfo");
  names.InputText = input;
  Text& warning =
      widgets::Label(engine, card, "WarningText", {Vec2(0.5f), Vec2(0, -350), Vec2(700, 60)},
                     "Please type a name", 40, palette::kStop);
  warning.Object().SetActive(false);
  names.WarningText = warning.Object();
  OperationButton(engine, card, names, "mainmenu", {}, {Vec2(0.5f), Vec2(0, -455), Vec2(420, 130)},
                  "button", palette::kGo, "Save", 60);
}

}  // namespace

void BuildSettingsPanel(MenuBuild& build) {
  Engine& engine = build.engine;
  MenuManager& menu = build.menu;
  UiRect& panel = Panel(build, "Sett_panel", palette::kSky);
  menu.Sett_panel = panel.Object();
  Transform& settings = panel.GetTransform();
  // Back to the main panel, with an interstitial on the way.
  Button& back =
      BackArrow(engine, settings, menu, "True_Back_Ads", Ref<SceneObject>(menu.MainMenu_Pannel));
  back.onClick.AddBinding(menu, "False_Back", Ref<SceneObject>(menu.Sett_panel));
  Title(engine, settings, "SETTINGS", 700, 120);
  Transform& card = Card(engine, settings, Vec2(0, 20), Vec2(900, 1120), "");
  // Sound and music start off when stored 1 (2, or never stored, is on).
  const PreferencesStore& prefs = engine.GetPrefs();
  const Toggle sound = ToggleRow(build, card, menu, "Sound", 330, "Sound_On", "Sound_OFF", "sound",
                                 "soundoff", Read(prefs, keys::kSoundOn) != kStoredOff);
  menu.Sound_OFFBtn = sound.switchOff;
  menu.Sound_ONBtn = sound.switchOn;
  const Toggle music = ToggleRow(build, card, menu, "Music", 150, "Music_On", "Music_OFF", "music",
                                 "musicoff", Read(prefs, keys::kMusicOn) != kStoredOff);
  menu.Music_OFFBtn = music.switchOff;
  menu.Music_ONBtn = music.switchOn;
  // Each crowd colour also wears a shape; on only when stored 1.
  auto& shapes = card.Object().AddComponent<ColourShapesSetting>();
  ToggleRow(build, card, shapes, "Colour shapes", -30, "ColourShapes_On", "ColourShapes_OFF",
            "colourmark2", "colourmark2", Read(prefs, keys::kColourShapes) == 1);
  // The name entry: saving a name closes the settings onto the main panel.
  auto& names = panel.Object().AddComponent<SceneManagment>();
  names.User_Name = panel.Object();
  names.MainMenu = menu.MainMenu_Pannel;
  NameEntry(build, card, names);
}

}  // namespace thumparo
