// The headless rows of docs/performance.md, each printed as a counter:
//   BM_BotPlaysEveryLevel   game time ÷ wall time with the bot playing, in process, every level
//                           that exists from its load to its level line, three times over
//                           (sim_per_wall over them all; worst_level for the slowest level's
//                           median play, named in the label);
//   BM_BotPlaysLevel/N      the same for level N alone, played 20 times;
//   BM_HeadlessStartUp      `thumparo --headless --frames 1` ÷ `thumparo --version`, both spawned
//                           from this process by turns (ratio, of the medians);
//   BM_RunningFrameHeap     heap allocations (operator new, counted as the tests count them)
//                           per frame of a running level with the bot, from the tap that starts
//                           the run to the level line, over every level: played in a fresh
//                           engine (per_frame), then again in the same engine (replay_per_frame).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_stats.h"
#include "bot_run.h"
#include "support/allocation_counter.h"

extern char** environ;

namespace thumparo {
namespace {

using bench::BotRun;
using bench::Clock;
using bench::kFrame;
using bench::kLevelFrames;
using bench::LevelNames;
using bench::PlayLevel;

void BM_BotPlaysEveryLevel(benchmark::State& state) {
  const std::vector<std::string> levels = LevelNames();
  double gameSeconds = 0;
  double wallSeconds = 0;
  std::vector<double> levelGame(levels.size());
  std::vector<std::vector<double>> levelWalls(levels.size());
  for (auto _ : state) {
    for (size_t i = 0; i < levels.size(); ++i) {
      double wall = 0;
      levelGame[i] = PlayLevel(levels[i], wall);
      gameSeconds += levelGame[i];
      wallSeconds += wall;
      levelWalls[i].push_back(wall);
    }
  }
  // Each level's own figure is its median play: one play held up by other work on a shared
  // machine would otherwise name a level slow that is not.
  double worst = 1e30;
  std::string worstLevel;
  for (size_t i = 0; i < levels.size(); ++i) {
    const double ratio = levelGame[i] / bench::Median(levelWalls[i]);
    if (ratio < worst) {
      worst = ratio;
      worstLevel = levels[i];
    }
  }
  state.SetLabel("slowest: level " + worstLevel);
  state.counters["levels"] = static_cast<double>(levels.size());
  state.counters["sim_per_wall"] = gameSeconds / wallSeconds;
  state.counters["worst_level"] = worst;
  state.counters["us_per_frame"] = 1e6 * wallSeconds / (gameSeconds / kFrame);
}
BENCHMARK(BM_BotPlaysEveryLevel)->Iterations(3)->Unit(benchmark::kMillisecond);

// One level, played again and again (to profile it, or to weigh a change on it alone).
void BM_BotPlaysLevel(benchmark::State& state) {
  const std::string level = std::to_string(state.range(0));
  double gameSeconds = 0;
  double wallSeconds = 0;
  for (auto _ : state) gameSeconds += PlayLevel(level, wallSeconds);
  state.counters["sim_per_wall"] = gameSeconds / wallSeconds;
  state.counters["us_per_frame"] = 1e6 * wallSeconds / (gameSeconds / kFrame);
}
// The slowest levels: those with several brick walls.
BENCHMARK(BM_BotPlaysLevel)
    ->Arg(32)
    ->Arg(57)
    ->Arg(58)
    ->Arg(40)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// Seconds the program takes to run with `args`, its output thrown away.
double SpawnSeconds(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const Clock::time_point start = Clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  int status = 0;
  if (spawned == 0) waitpid(child, &status, 0);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

void BM_HeadlessStartUp(benchmark::State& state) {
  const std::string program = THUMPARO_PROGRAM;
  const std::string prefs =
      (std::filesystem::temp_directory_path() / ("thumparo-bench-" + std::to_string(getpid())))
          .string();
  std::vector<double> version;
  std::vector<double> headless;
  for (auto _ : state) {
    // By turns, so both see the same machine.
    for (int i = 0; i < 21; ++i) {
      version.push_back(SpawnSeconds({program, "--version"}));
      headless.push_back(SpawnSeconds({program, "--headless", "--frames", "1", "--prefs", prefs}));
    }
  }
  std::filesystem::remove(prefs);
  std::filesystem::remove(prefs + "-wal");
  std::filesystem::remove(prefs + "-shm");
  if (std::min(*std::min_element(version.begin(), version.end()),
               *std::min_element(headless.begin(), headless.end())) < 0) {
    state.SkipWithError(("could not run " + program).c_str());
    return;
  }
  state.counters["version_ms"] = 1e3 * bench::Median(version);
  state.counters["headless_ms"] = 1e3 * bench::Median(headless);
  state.counters["ratio"] = bench::Median(headless) / bench::Median(version);
}
BENCHMARK(BM_HeadlessStartUp)->Iterations(1)->Unit(benchmark::kMillisecond);

// Plays the level now loaded to its end; counts the allocations of its running frames.
void CountRunningFrames(BotRun& run, int64_t& frames, int64_t& allocations) {
  Engine& engine = run.GetEngine();
  for (int frame = 0; frame < kLevelFrames && !run.Ended(); ++frame) {
    const bool running = run.Running();
    const testing::AllocationCounter counting;
    engine.Step(kFrame);
    if (!running) continue;
    ++frames;
    allocations += counting.Count();
  }
}

void BM_RunningFrameHeap(benchmark::State& state) {
  int64_t frames = 0;
  int64_t allocations = 0;
  int64_t replayFrames = 0;
  int64_t replayAllocations = 0;
  for (auto _ : state) {
    for (const std::string& level : LevelNames()) {
      BotRun run(level);
      CountRunningFrames(run, frames, allocations);
      // The same level again in the same engine, as a retry plays it: the engine's lists have
      // grown already; the level's objects are made anew.
      run.GetEngine().LoadSceneNow(level);
      run.GetEngine().Step(kFrame);  // the report sees the new level and starts watching
      CountRunningFrames(run, replayFrames, replayAllocations);
    }
  }
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["replay_per_frame"] =
      static_cast<double>(replayAllocations) / static_cast<double>(replayFrames);
}
BENCHMARK(BM_RunningFrameHeap)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace thumparo
