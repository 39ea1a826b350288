#include "content/game_scenes.h"

#include "content/essentials_holder.h"

namespace thumparo {

namespace {

// Until the menus exist, the first two scenes carry only what every scene carries.
void BuildPlaceholderScene(Engine& engine) {
  BuildEssentialsHolder(engine);
}

}  // namespace

SceneList GameScenes(const ContentOptions& options) {
  (void)options;
  SceneList scenes;
  scenes.push_back({"MenuManger", BuildPlaceholderScene});
  scenes.push_back({"Start", BuildPlaceholderScene});
  return scenes;
}

}  // namespace thumparo
