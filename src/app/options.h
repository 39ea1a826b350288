// The program's command line.
//
//   thumparo [options]                 play (headless with --headless)
//   thumparo prefs dump [--prefs PATH] print every stored key and value as one JSON object
//   thumparo sound export NAME FILE    write the game sound NAME as a 16-bit WAV file
//
// A bad option or value is reported as one line naming it; the program then exits with 2.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/bridge/platform_services.h"

namespace thumparo {

// How the bot plays: Best takes the best path it sees; Careless runs into every crowd member
// whatever its colour and minds neither walls nor lava (it still dodges obstacles and presses
// buttons), the way a player who collects badly plays.
enum class AutoplayStyle { Best, Careless };

// How large the 3D scene is drawn against the window: adjusted to hold 60 frames a second
// (between a half and 1), or a fixed scale.
struct RenderScale {
  bool adjusted = false;
  float fixed = 1;
};

struct AppOptions {
  bool headless = false;
  std::optional<int64_t> frames;
  std::optional<std::string> scene;
  std::optional<std::filesystem::path> prefsPath;
  uint64_t seed = 1;
  std::optional<std::filesystem::path> assetsDir;
  std::optional<std::filesystem::path> settingsFile;
  std::optional<RuntimePlatform> platform;
  bool autoplay = false;  // the bot plays
  AutoplayStyle autoplayStyle = AutoplayStyle::Best;
  std::optional<int> levels;                       // headless bot: levels to play (default 1)
  std::optional<std::filesystem::path> levelFile;  // play this level file directly
  int windowWidth = 540;                           // desktop window, pixels
  int windowHeight = 960;
  bool fullscreen = false;
  // Unset: adjusted in a played window, 1 for --screenshot and scripts.
  std::optional<RenderScale> renderScale;
  bool frameStats = false;  // print the frames a second and the scene's scale at the window's end
  std::optional<std::filesystem::path> screenshotFile;  // render frame N (--frames) to PNG, exit
  std::optional<std::filesystem::path> scriptFile;      // a play-through script drives the run
  bool help = false;
  bool version = false;
  std::vector<std::string> command;  // the words of a sub-command ("prefs", "dump")
};

struct ParsedCommandLine {
  AppOptions options;
  std::string error;  // empty when the line was understood
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace thumparo
