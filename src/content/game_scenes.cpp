#include "content/game_scenes.h"

#include <memory>

#include "content/level_builder.h"
#include "content/level_file.h"
#include "content/menu_scene.h"

namespace thumparo {

SceneEntry LevelScene(std::string name, LevelData level) {
  auto data = std::make_shared<const LevelData>(std::move(level));
  return {std::move(name), [data](Engine& engine) { BuildLevelScene(engine, *data); }};
}

SceneList GameScenes(const ContentOptions& options) {
  SceneList scenes;
  scenes.push_back({"MenuManger", BuildMenuScene});
  scenes.push_back({"Start", BuildStartScene});
  // Levels "1", "2", … as long as their files follow on; each is read and checked now, so a
  // bad file stops the game before anything starts.
  const std::filesystem::path folder = options.assetsDir / "levels";
  for (int number = 1;; ++number) {
    const std::filesystem::path file = folder / (std::to_string(number) + ".json");
    std::error_code ignored;
    if (!std::filesystem::exists(file, ignored)) break;
    scenes.push_back(LevelScene(std::to_string(number), LoadLevelFile(file)));
  }
  return scenes;
}

}  // namespace thumparo
