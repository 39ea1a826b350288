// The game's scene list, in build order: 0 "MenuManger" (the menu), 1 the alternative start
// screen, then the level scenes "1", "2", … at build indices 2, 3, …, one for each of the files
// assets/levels/1.json, 2.json, … that follow on without a gap. Making the list only looks for
// the files; a level's file is read and checked when its scene is first loaded, before anything
// of the scene before it goes, and kept for later loads. A bad file throws the loader's
// FormatError (one line naming the file, the piece and the field) out of that load, which stops
// the program before anything of the level plays.
#pragma once

#include <filesystem>
#include <string>

#include "content/level/level_data.h"
#include "platform/core/engine.h"

namespace thumparo {

struct ContentOptions {
  std::filesystem::path assetsDir;
};

SceneList GameScenes(const ContentOptions& options);

// A scene built from a level read beforehand.
SceneEntry LevelScene(std::string name, LevelData level);
// A scene built from a level file read when the scene is first loaded.
SceneEntry LevelFileScene(std::string name, std::filesystem::path file);

}  // namespace thumparo
