/*
 * Makes the list of scenes, each entry pairing a name with a function that builds the scene on
 * demand.
 */
#include "content/game_scenes.h"

#include <memory>
#include <optional>

#include "content/level/level_builder.h"
#include "content/level/level_file.h"
#include "content/menu/menu_scene.h"

namespace thumparo {

SceneEntry LevelScene(std::string name, LevelData level) {
  // Shared and const, so copies of the builder function use one level and repeated loads start
  // from the same data.
  auto data = std::make_shared<const LevelData>(std::move(level));
  return {std::move(name), [data](Engine& engine) { BuildLevelScene(engine, *data); }};
}

SceneEntry LevelFileScene(std::string name, std::filesystem::path file) {
  struct Read {
    std::filesystem::path file;
    std::optional<LevelData> level;
    const LevelData& Get() {
      // If the read throws, `level` stays empty and the next call tries the file again.
      if (!level) level = LoadLevelFile(file);
      return *level;
    }
  };
  // Both functions below hold this one object, so a level read by the second is not read again by
  // the first.
  auto read = std::make_shared<Read>(Read{std::move(file), std::nullopt});
  return {std::move(name), [read](Engine& engine) { BuildLevelScene(engine, read->Get()); },
          [read] { read->Get(); }};
}

SceneList GameScenes(const ContentOptions& options) {
  SceneList scenes;
  scenes.push_back({"MenuManger", BuildMenuScene});
  scenes.push_back({"Start", BuildStartScene});
  // Levels "1", "2", … as long as their files follow on; each is read when first loaded.
  const std::filesystem::path folder = options.assetsDir / "levels";
  for (int number = 1;; ++number) {
    const std::filesystem::path file = folder / (std::to_string(number) + ".json");
    std::error_code ignored;
    if (!std::filesystem::exists(file, ignored)) break;
    scenes.push_back(LevelFileScene(std::to_string(number), file));
  }
  return scenes;
}

}  // namespace thumparo
