// The headless runner: the game with no window, stepped at a fixed 1/60 s. Debug log lines go
// to `err`; a summary line goes to `out` when the run ends.
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>

#include "app/options.h"
#include "platform/core/log.h"
#include "platform/settings/settings.h"

namespace thumparo {

class Engine;

struct RunSetup {
  AppOptions options;
  std::filesystem::path assetsDir;
  Settings settings;
  // Runs once the engine is made, before the first scene is built (a script's opening lines).
  std::function<void(Engine&)> beforeFirstScene;
  // Where the debug log goes; when empty, every line is printed to the run's error output.
  Log::Sink logSink;
  // Nothing of the run is drawn: the engine is made headless (RunHeadless sets it).
  bool headless = false;
};

int RunHeadless(const RunSetup& setup, std::ostream& out, std::ostream& err);

}  // namespace thumparo
