// A level played by the bot with the run report watching, as `--headless --autoplay` plays it
// (a headless engine, preferences in memory, the report's lines thrown away), for the benches that
// time or count a level's frames.
#pragma once

#include <cctype>
#include <chrono>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/bot/bot.h"
#include "app/run_report.h"
#include "content/assets.h"
#include "content/game_scenes.h"
#include "level/player_manager.h"
#include "platform/core/engine.h"

namespace thumparo::bench {

using Clock = std::chrono::steady_clock;
inline constexpr double kFrame = 1.0 / 60.0;
inline constexpr int kLevelFrames = 4 * 60 * 60;  // the headless runner's limit for a level

// The level scenes that exist, by name ("1", "2", …).
inline std::vector<std::string> LevelNames() {
  std::vector<std::string> names;
  for (const SceneEntry& scene : GameScenes({SourceAssetsDir()}))
    if (!scene.name.empty() && std::isdigit(static_cast<unsigned char>(scene.name[0])))
      names.push_back(scene.name);
  return names;
}

// Where the run report's lines go: nowhere (a growing string would be the bench's allocation).
class Discard : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

class BotRun {
 public:
  explicit BotRun(const std::string& level) : engine_(Options()) {
    engine_.LoadSceneNow(level);
    SceneObject& watchers = engine_.CreateObject("Watchers");
    report_ = &watchers.AddComponent<RunReport>(out_);
    watchers.AddComponent<Bot>();
    engine_.KeepAcrossLoads(watchers);
  }

  Engine& GetEngine() { return engine_; }
  bool Ended() const { return report_->LevelEnded(); }
  bool Running() const {
    const auto& player = PlayerManager::instance;
    return player && player->myPCS != PlayerManager::PlayerControllerState::None;
  }

 private:
  static EngineOptions Options() {
    EngineOptions options;
    options.scenes = GameScenes({SourceAssetsDir()});
    options.headless = true;
    return options;
  }

  Discard discard_;
  std::ostream out_{&discard_};
  Engine engine_;
  RunReport* report_ = nullptr;
};

// Plays `level` to its level line; returns its game seconds and adds its wall seconds. `onFrame`
// is called after each frame (the floor bench follows the runner with it).
template <class OnFrame>
double PlayLevel(const std::string& level, double& wallSeconds, OnFrame&& onFrame) {
  const Clock::time_point start = Clock::now();
  BotRun run(level);
  for (int frame = 0; frame < kLevelFrames && !run.Ended(); ++frame) {
    run.GetEngine().Step(kFrame);
    onFrame(run);
  }
  wallSeconds += std::chrono::duration<double>(Clock::now() - start).count();
  return run.GetEngine().GetTime().time;
}

inline double PlayLevel(const std::string& level, double& wallSeconds) {
  return PlayLevel(level, wallSeconds, [](BotRun&) {});
}

}  // namespace thumparo::bench
