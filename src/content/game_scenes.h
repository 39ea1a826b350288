// The game's scene list, in build order: 0 "MenuManger" (the menu), 1 the alternative start
// screen, then the level scenes "1", "2", … at build indices 2, 3, …
#pragma once

#include <filesystem>

#include "platform/core/engine.h"

namespace thumparo {

struct ContentOptions {
  std::filesystem::path assetsDir;
};

SceneList GameScenes(const ContentOptions& options);

}  // namespace thumparo
