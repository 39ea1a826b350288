// The game's own window on a weak screen: a phone's 1080 x 1920 drawn by Mesa's software renderer
// with two rasteriser threads (LP_NUM_THREADS=2), which is bound by the pixels it fills as a weak
// phone's graphics are. BM_WeakScreenFps/N runs `thumparo --scene N --window 1080x1920 --script`
// ("autoplay on", "wait 10": the bot plays ten seconds of the level) in a window of a real X
// server (an Xvfb of the bench's own with a screen the window fits on, or THUMPARO_BENCH_DISPLAY)
// and reads the game's --frame-stats line:
//   - `fps`: frames drawn a second after the first 2 s, the 3D scene's scale left to the game;
//   - `scale`: the scale it ended on, `lowestScale` and `highestScale` over those frames;
//   - `fullScaleFps`: the same run with the scene held at full resolution (--render-scale 1),
//     the floor the scaling is judged against;
//   - `ofGoal`: `fps` over the 55 frames a second it should hold.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "display_server.h"
#include "process_run.h"

namespace thumparo {
namespace {

constexpr double kGoalFps = 55;

struct FrameStatsLine {
  bool found = false;
  double fps = 0, scale = 0, lowest = 0, highest = 0;
};

FrameStatsLine ReadFrameStats(const std::string& output) {
  FrameStatsLine line;
  const size_t at = output.find("frame stats: ");
  if (at == std::string::npos) return line;
  line.found =
      std::sscanf(output.c_str() + at, "frame stats: fps %lf scale %lf (lowest %lf, highest %lf)",
                  &line.fps, &line.scale, &line.lowest, &line.highest) == 4;
  return line;
}

void BM_WeakScreenFps(benchmark::State& state) {
  const bench::DisplayServer server("1280x2048");
  if (!server.Ready()) return state.SkipWithError(("skipped: " + server.Why()).c_str());
  const std::string level = std::to_string(state.range(0));
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("thumparo-weak-screen-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path script = folder / "play.script";
  const std::filesystem::path prefs = folder / "prefs.db";
  std::ofstream(script) << "autoplay on\nwait 10\n";
  const auto play = [&](const char* scale) {
    for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(prefs.string() + end);
    return bench::Run(
        {THUMPARO_EXE, "--scene", level, "--window", "1080x1920", "--script", script.string(),
         "--prefs", prefs.string(), "--render-scale", scale, "--frame-stats"},
        {"SDL_VIDEODRIVER=x11", "DISPLAY=" + server.Display(), "SDL_AUDIODRIVER=dummy",
         "LIBGL_ALWAYS_SOFTWARE=1", "LP_NUM_THREADS=2"});
  };
  FrameStatsLine adjusted, full;
  for (auto _ : state) {
    const bench::ProcessRun scaled = play("auto");
    const bench::ProcessRun fixed = play("1");
    adjusted = ReadFrameStats(scaled.output);
    full = ReadFrameStats(fixed.output);
    if (!scaled.ok || !fixed.ok || !adjusted.found || !full.found) {
      std::filesystem::remove_all(folder);
      return state.SkipWithError(("the game's window failed on " + server.Display()).c_str());
    }
    state.SetIterationTime(scaled.seconds);
  }
  std::filesystem::remove_all(folder);
  state.counters["fps"] = adjusted.fps;
  state.counters["scale"] = adjusted.scale;
  state.counters["lowestScale"] = adjusted.lowest;
  state.counters["highestScale"] = adjusted.highest;
  state.counters["fullScaleFps"] = full.fps;
  state.counters["ofGoal"] = adjusted.fps / kGoalFps;
  state.SetLabel(server.Started() ? "Xvfb " + server.Display() : "display " + server.Display());
}
BENCHMARK(BM_WeakScreenFps)
    ->Arg(1)
    ->Arg(59)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace thumparo
