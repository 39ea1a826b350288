// The cost of playing a level: one frame of level 1 mid-run with the bot steering, the same with
// diamonds standing far beyond the track (6,400 of them should cost the frame next to
// nothing: what stands still costs nothing a frame), and a whole headless bot run of level 1,
// with how many seconds of game time pass per second of wall time.
#include <benchmark/benchmark.h>

#include <sstream>

#include "app/bot/bot.h"
#include "app/run_report.h"
#include "content/assets.h"
#include "content/game_scenes.h"
#include "content/level/level_file.h"
#include "level/player_manager.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"

namespace thumparo {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct BotRun {
  explicit BotRun(SceneList scenes = GameScenes({SourceAssetsDir()})) : engine(Options(scenes)) {
    engine.LoadSceneNow("1");
    SceneObject& watcher = engine.CreateObject("Watchers");
    report = &watcher.AddComponent<RunReport>(out);
    watcher.AddComponent<Bot>();
    engine.KeepAcrossLoads(watcher);
  }

  static EngineOptions Options(SceneList scenes) {
    EngineOptions options;
    options.scenes = std::move(scenes);
    return options;
  }

  float PlayerZ() const {
    const auto& player = PlayerManager::instance;
    return player ? player->GetTransform().Position().z : 0;
  }

  // Restarts the level and runs the bot until the player is `z` units down the track.
  void RunTo(float z) {
    engine.LoadSceneNow("1");
    while (PlayerZ() < z) engine.Step(kFrame);
  }

  std::ostringstream out;
  Engine engine;
  RunReport* report = nullptr;
};

// Times one frame after another between 100 and 200 units down the track, the level started
// again (untimed) whenever the runner passes 200 or the level ends.
void FramesMidRun(benchmark::State& state, BotRun& run) {
  for (auto _ : state) {
    run.engine.Step(kFrame);
    if (run.PlayerZ() > 200 || run.report->LevelEnded()) {
      state.PauseTiming();
      run.RunTo(100);
      state.ResumeTiming();
    }
  }
}

void BM_LevelOneFrameMidRun(benchmark::State& state) {
  BotRun run;
  run.RunTo(100);
  FramesMidRun(state, run);
}
BENCHMARK(BM_LevelOneFrameMidRun)->Unit(benchmark::kMicrosecond);

// Level 1 with `count` diamonds in a column far beyond its end, as drawn (not headless):
// their gems turn only where they are drawn, so the game's frame does not pay for them.
void BM_LevelOneFrameAmongStillDiamonds(benchmark::State& state) {
  LevelData level = LoadLevelFile(SourceAssetsDir() / "levels" / "1.json");
  if (state.range(0) > 0)
    level.pieces.push_back(TrackPiece{0, 3000, DiamondPiece{static_cast<int>(state.range(0))}});
  BotRun run({LevelScene("1", std::move(level))});
  run.RunTo(100);
  FramesMidRun(state, run);
  state.counters["diamonds"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_LevelOneFrameAmongStillDiamonds)->Arg(0)->Arg(6400)->Unit(benchmark::kMicrosecond);

void BM_LevelOneWholeBotRun(benchmark::State& state) {
  double simulated = 0;
  for (auto _ : state) {
    BotRun run;
    const double start = run.engine.GetTime().time;
    for (int frame = 0; frame < 4 * 60 * 60 && !run.report->LevelEnded(); ++frame)
      run.engine.Step(kFrame);
    simulated += run.engine.GetTime().time - start;
    benchmark::DoNotOptimize(run.report->LastOutcome());
  }
  // Seconds of game time per second of wall time.
  state.counters["sim_per_wall"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LevelOneWholeBotRun)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace thumparo
