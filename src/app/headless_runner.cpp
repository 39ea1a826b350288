#include "app/headless_runner.h"

#include <iomanip>

#include "app/bot/bot_flow.h"
#include "app/game_session.h"
#include "app/run_report.h"
#include "app/script/script_session.h"
#include "platform/bridge/platform_services.h"
#include "platform/prefs/preferences_store.h"

namespace thumparo {

namespace {
constexpr double kFrame = 1.0 / 60.0;
constexpr int64_t kDefaultFrames = 600;
// The bot gets this much game time to finish a level.
constexpr int64_t kAutoplayFrames = 4 * 60 * 60;
}  // namespace

int RunHeadless(const RunSetup& given, std::ostream& out, std::ostream& err) {
  RunSetup setup = given;
  setup.headless = true;
  const AppOptions& options = setup.options;
  if (options.scriptFile) return RunScriptHeadless(setup, out, err);
  std::string error;
  const std::unique_ptr<Engine> running = StartGame(setup, out, err, error);
  if (!running) {
    err << "thumparo: " << error << "\n";
    return 1;
  }
  Engine& engine = *running;

  // With the bot playing and no frame count, the run lasts until the level ends.
  const bool untilLevelEnds = options.autoplay && !options.frames;
  const int64_t frames = options.frames.value_or(untilLevelEnds ? kAutoplayFrames : kDefaultFrames);
  RunReport* report = engine.FindObjectOfType<RunReport>();
  int64_t frame = 0;
  bool stuck = false;
  if (untilLevelEnds && report) {
    const LevelsPlayed played =
        PlayLevels(engine, *report, options.levels.value_or(1), {kAutoplayFrames, kFrame}, out);
    frame = played.frames;
    stuck = played.stuck;
  } else {
    while (frame < frames && !engine.GetPlatform().QuitRequested()) {
      engine.Step(kFrame);
      ++frame;
    }
  }

  out << "headless: " << frame << " frames of scene \"" << engine.ActiveSceneName() << "\", "
      << std::fixed << std::setprecision(2) << engine.GetTime().time << " s of game time\n";
  // Progress that never reached the file is a failed run, whatever the level did, and so is a bot
  // that lost its way between levels.
  const bool flushed = engine.GetPrefs().FlushBeforeExit();
  return flushed && !stuck ? 0 : 1;
}

}  // namespace thumparo
