// The game set up for one run, shared by the headless runner and the desktop window: the engine
// with the game's scenes, its debug log printed to `err` (or where the setup's sink says), the
// platform chosen on the command line, and the first scene loaded (--scene, else the menu, with the
// bot too: it finds its way through the menu as a player would). Null with `error` set when the
// first scene cannot be loaded.
#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "app/headless_runner.h"
#include "platform/core/engine.h"

namespace thumparo {

// The scene a run starts in when the command line names none.
inline constexpr const char* kDefaultStartScene = "MenuManger";

// The scene a level file plays as: the file's stem ("my-level"), or its whole name ("1.json")
// where a scene of the game already has the stem's name, so the file is what plays.
std::string LevelFileSceneName(const std::filesystem::path& file, const SceneList& scenes);

std::unique_ptr<Engine> StartGame(const RunSetup& setup, std::ostream& out, std::ostream& err,
                                  std::string& error);

}  // namespace thumparo
