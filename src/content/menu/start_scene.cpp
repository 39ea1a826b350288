// The start screen (build index 1): what every scene carries, and a canvas with MainMenu: the
// title fading in, the runner whose colour cycles, play (on to the saved level), the sound and
// haptic toggles with their off icons, the privacy-policy link and a way back to the menu.
#include "content/advert_objects.h"
#include "content/essentials_holder.h"
#include "content/menu/menu_parts.h"
#include "content/menu/menu_scene.h"
#include "foundation/game_essentials.h"
#include "foundation/scene_loader.h"
#include "menu/main_menu.h"
#include "platform/render/ui_transition_effect.h"
#include "platform/ui/back_key.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace thumparo {

namespace palette = menu_colors;
using widgets::Box;

namespace {

constexpr const char* kMenuScene = "MenuManger";

// A round toggle whose off icon, shown only while the setting is off, covers its on icon.
Ref<Image> ToggleButton(Engine& engine, Transform& screen, MainMenu& start,
                        const std::string& operation, Vec2 at, const std::string& icon,
                        const std::string& offName, const std::string& caption,
                        Ref<Image>& onImage) {
  Button& button =
      IconButton(engine, screen, start, operation, {}, at, icon, palette::kCool, caption);
  onImage = button.Object().GetComponent<Image>();
  Image& off = widgets::Picture(engine, button.GetTransform(), offName,
                                {Vec2(0.5f), Vec2(0), Vec2(150)}, "circle", palette::kQuiet);
  widgets::Picture(engine, off.GetTransform(), "Icon", {Vec2(0.5f), Vec2(0), Vec2(82)},
                   icon + "off", colors::kWhite);
  off.Object().SetActive(false);
  return off;
}

}  // namespace

void BuildStartScene(Engine& engine) {
  Engine::BuildScope scope(engine);
  BuildEssentialsHolder(engine);
  BuildAdvertObjects(engine);

  auto& start = engine.CreateObject("MainMenu").AddComponent<MainMenu>();
  Canvas& canvas = Canvas::Create(engine, "StartCanvas");
  Transform& screen = canvas.GetTransform();
  widgets::Blocker(engine, screen, "Background", palette::kSky);

  Text& title = widgets::Label(engine, screen, "title", {Vec2(0.5f), Vec2(0, 640), Vec2(1040, 220)},
                               "THUMPARO", 150);
  auto& effect = title.Object().AddComponent<UiTransitionEffect>();
  effect.effectFactor = 0;
  start.title = title;

  start.human = widgets::Picture(engine, screen, "human", {Vec2(0.5f), Vec2(0, 120), Vec2(460)},
                                 "figure", colors::kWhite);
  OperationButton(engine, screen, start, "Play", {}, {Vec2(0.5f), Vec2(0, -360), Vec2(620, 190)},
                  "button", palette::kGo, "PLAY", 96);
  start.soundImgOff = ToggleButton(engine, screen, start, "AudioFunction", Vec2(-300, -640),
                                   "sound", "soundImgOff", "Sound", start.soundImg);
  start.hapticImgOff = ToggleButton(engine, screen, start, "HapticFunction", Vec2(300, -640),
                                    "haptics", "hapticImgOff", "Vibration", start.hapticImg);
  IconButton(engine, screen, start, "PrivacyPolicy", {}, Vec2(0, -640), "lock", palette::kQuiet,
             "Privacy", 120);
  if (GameEssentials* holder = LiveEssentials(engine); holder && holder->SL) {
    BackArrow(engine, screen, *holder->SL, "LoadScene", std::string(kMenuScene));
    // Esc, as a phone's back: the back arrow.
    engine.CreateObject("BackKey").AddComponent<BackKey>().steps.push_back(
        ClickStep("LoadScene:" + std::string(kMenuScene)));
  }
}

}  // namespace thumparo
