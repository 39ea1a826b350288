#include "app/headless_runner.h"

#include <iomanip>

#include "content/game_scenes.h"
#include "platform/bridge/platform_services.h"
#include "platform/core/engine.h"
#include "platform/prefs/preferences_store.h"

namespace thumparo {

namespace {
constexpr double kFrame = 1.0 / 60.0;
constexpr int64_t kDefaultFrames = 600;
}  // namespace

int RunHeadless(const RunSetup& setup, std::ostream& out, std::ostream& err) {
  const AppOptions& options = setup.options;
  EngineOptions engineOptions;
  engineOptions.seed = options.seed;
  engineOptions.prefsPath = options.prefsPath.value_or(DefaultPreferencesPath());
  engineOptions.scenes = GameScenes({setup.assetsDir});
  engineOptions.settings = setup.settings;
  Engine engine(std::move(engineOptions));
  engine.GetLog().AddSink([&](const LogLine& line) { err << line.text << "\n"; });
  if (options.platform) engine.GetPlatform().SetPlatform(*options.platform);

  const bool started = options.scene ? engine.LoadSceneNow(*options.scene) : engine.LoadSceneNow(0);
  if (!started) return 1;

  const int64_t frames = options.frames.value_or(kDefaultFrames);
  for (int64_t frame = 0; frame < frames; ++frame) engine.Step(kFrame);

  out << "headless: " << frames << " frames of scene \"" << engine.ActiveSceneName() << "\", "
      << std::fixed << std::setprecision(2) << engine.GetTime().time << " s of game time\n";
  return 0;
}

}  // namespace thumparo
