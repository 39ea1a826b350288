#include "app/game_session.h"

#include <algorithm>

#include "app/bot/bot.h"
#include "app/bot/bot_menu.h"
#include "app/flow_report.h"
#include "app/host.h"
#include "app/run_report.h"
#include "content/game_scenes.h"
#include "content/level/level_file.h"
#include "platform/bridge/platform_services.h"
#include "platform/data/text_escape.h"
#include "platform/prefs/preferences_store.h"

namespace thumparo {

std::string LevelFileSceneName(const std::filesystem::path& file, const SceneList& scenes) {
  const auto taken = [&](const std::string& name) {
    return std::any_of(scenes.begin(), scenes.end(),
                       [&](const SceneEntry& scene) { return scene.name == name; });
  };
  const std::string stem = file.stem().string();
  if (!taken(stem)) return stem;
  const std::string whole = file.filename().string();
  std::string name = whole;
  for (int n = 2; taken(name); ++n) name = whole + " (" + std::to_string(n) + ")";
  return name;
}

std::unique_ptr<Engine> StartGame(const RunSetup& setup, std::ostream& out, std::ostream& err,
                                  std::string& error) {
  const AppOptions& options = setup.options;
  EngineOptions engineOptions;
  engineOptions.seed = options.seed;
  engineOptions.prefsPath = options.prefsPath.value_or(DefaultPreferencesPath());
  engineOptions.scenes = GameScenes({setup.assetsDir});
  std::string first = options.scene.value_or(kDefaultStartScene);
  if (options.levelFile) {
    // A level file plays as one more scene, named after the file; a bad file throws its one line.
    const std::string name = LevelFileSceneName(*options.levelFile, engineOptions.scenes);
    engineOptions.scenes.push_back(LevelScene(name, LoadLevelFile(*options.levelFile)));
    if (!options.scene) first = name;
  }
  engineOptions.settings = setup.settings;
  engineOptions.headless = setup.headless;
  engineOptions.logSink =
      setup.logSink ? setup.logSink : [&err](const LogLine& line) { err << line.text << "\n"; };
  auto engine = std::make_unique<Engine>(std::move(engineOptions));
  host::InstallServices(engine->GetPlatform());  // a browser tab says so before the menu
  if (options.platform) engine->GetPlatform().SetPlatform(*options.platform);
  if (setup.beforeFirstScene) setup.beforeFirstScene(*engine);
  // A script plays the game from its first scene, unless told where to start.
  if (options.scriptFile && !options.scene && !options.levelFile && engine->SceneCount() > 0)
    first = engine->Scenes().front().name;

  // A scene the list lacks is the run's one line, before the engine would add its own.
  if (options.scene && engine->SceneIndexOf(first) < 0) {
    error = "unknown scene " + Quoted(first) + ": it is not in the scene list (" +
            engine->DescribeScenes() + ")";
    return nullptr;
  }
  // A run with no --scene whose start scene is missing (no level files) starts on the first one.
  const bool started = !options.scene && engine->SceneIndexOf(first) < 0
                           ? engine->LoadSceneNow(0)
                           : engine->LoadSceneNow(first);
  if (!started) {
    error = "could not start scene " + Quoted(first);
    return nullptr;
  }

  // The run report and the bot watch every level of the run.
  SceneObject& report = engine->CreateObject("RunReport");
  report.AddComponent<RunReport>(out);
  engine->KeepAcrossLoads(report);
  if (options.autoplay) {
    SceneObject& bot = engine->CreateObject("Bot");
    bot.AddComponent<Bot>(options.autoplayStyle);
    engine->KeepAcrossLoads(bot);
    SceneObject& menus = engine->CreateObject("BotMenu");
    menus.AddComponent<BotMenu>(out);
    engine->KeepAcrossLoads(menus);
  }
  AddLevelFlowWatchers(*engine, out, options.autoplay);
  return engine;
}

}  // namespace thumparo
