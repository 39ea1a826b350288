#include "content/menu/menu_scene.h"

#include "content/advert_objects.h"
#include "content/essentials_holder.h"
#include "content/menu/menu_parts.h"
#include "content/sound_bank.h"
#include "foundation/game_essentials.h"
#include "foundation/sound_haptic_manager.h"
#include "menu/menu_manager.h"
#include "menu/sharing.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/back_key.h"
#include "platform/ui/canvas.h"

namespace thumparo {

namespace {
constexpr int kFirstLevelIndex = 2;
}  // namespace

int LevelSceneCount(const Engine& engine) {
  int count = 0;
  while (engine.SceneIndexOf(std::to_string(count + 1)) == count + kFirstLevelIndex) ++count;
  return count;
}

void BuildMenuScene(Engine& engine) {
  Engine::BuildScope scope(engine);
  BuildEssentialsHolder(engine);
  BuildAdvertObjects(engine);
  auto& sharing = engine.CreateObject("Andriod_Sharing").AddComponent<Andriod_Sharing>();

  SceneObject& object = engine.CreateObject("MenuManager");
  auto& menu = object.AddComponent<MenuManager>();
  auto& click =
      engine.CreateObject("Click_sounds", &object.GetTransform()).AddComponent<AudioSource>();
  click.clip = GameSounds().buttonClick;
  menu.sound_A_Source = click;
  // The one background tune is the holder's: the music toggle mutes that.
  if (const GameEssentials* holder = LiveEssentials(engine); holder && holder->SHM)
    menu.Music_A_Source = holder->SHM->bgAS;

  Canvas& canvas = Canvas::Create(engine, "MenuCanvas");
  MenuBuild build{engine, menu, sharing, canvas.GetTransform()};
  // Later panels lie on top: the loading panels cover everything.
  BuildPrivacyPanel(build);
  BuildShopPanel(build, BuildMainPanel(build));
  BuildModePanel(build);
  BuildLevelPanel(build);
  BuildSettingsPanel(build);
  BuildExitPanel(build);
  BuildLoadingPanels(build);

  // Esc, as a phone's back: the back button of the panel that is up; on the main panel, the
  // exit question. Nothing under a loading panel.
  auto& back = engine.CreateObject("BackKey").AddComponent<BackKey>();
  for (const char* button : {"False_Back:NO_Money", "ExitNO_Btn", "BackLevel_Mode", "BackShop_Menu",
                             "BackMode_Menu", "True_Back_Ads:MainMenu_Pannel", "ExitButton"})
    back.steps.push_back(ClickStep(button));
}

}  // namespace thumparo
