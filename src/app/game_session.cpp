#include "app/game_session.h"

#include "content/game_scenes.h"
#include "platform/bridge/platform_services.h"
#include "platform/prefs/preferences_store.h"

namespace thumparo {

std::unique_ptr<Engine> StartGame(const RunSetup& setup, std::ostream& out, std::ostream& err,
                                  std::string& error) {
  (void)out;
  const AppOptions& options = setup.options;
  EngineOptions engineOptions;
  engineOptions.seed = options.seed;
  engineOptions.prefsPath = options.prefsPath.value_or(DefaultPreferencesPath());
  engineOptions.scenes = GameScenes({setup.assetsDir});
  engineOptions.settings = setup.settings;
  auto engine = std::make_unique<Engine>(std::move(engineOptions));
  engine->GetLog().AddSink([&err](const LogLine& line) { err << line.text << "\n"; });
  if (options.platform) engine->GetPlatform().SetPlatform(*options.platform);

  std::string first = options.scene.value_or(kDefaultStartScene);
  // Until the levels exist, a run with no --scene starts on the first scene there is.
  const bool started = !options.scene && engine->SceneIndexOf(first) < 0
                           ? engine->LoadSceneNow(0)
                           : engine->LoadSceneNow(first);
  if (!started) {
    error = "could not start scene \"" + first + "\"";
    return nullptr;
  }
  return engine;
}

}  // namespace thumparo
