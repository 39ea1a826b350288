// A frame of level 1 in the web build against the native window, the bot playing, both at
// 405 x 720 on the software renderers with two rasteriser threads: the page in headless Chromium
// on SwiftShader (bench/web/frame_time.js: its animation frames on the display's 60 Hz beat, with
// the game's own wasm work in each, and unpaced), the native game on Mesa's llvmpipe offscreen,
// where nothing paces it (LP_NUM_THREADS=2; a script that waits 10 s against one that waits 0.1 s,
// so the start-up drops out). The page draws its 3D scene at full resolution (/1, the native
// window's work) or at the scale the game adjusts to hold 60 frames a second (/0, what a player
// gets; the native window holds 60 at full resolution here). Run it on two cores for a phone's
// figure: `taskset -c 2,3`. Without the web build (scripts/setup web), Node or Chromium it says so
// and skips.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "bench_stats.h"
#include "process_run.h"

namespace thumparo {
namespace {

constexpr const char* kSize = "405x720";
constexpr int kBrowserFrames = 400;

double Number(const std::string& text, const std::string& name) {
  std::smatch found;
  const std::regex pattern(name + " ([0-9.]+)");
  return std::regex_search(text, found, pattern) ? std::stod(found[1]) : 0;
}

// The native window's mean frame, in ms: the frames between a short script and a long one.
double NativeFrameMs(const std::filesystem::path& folder) {
  const std::filesystem::path prefs = folder / "prefs.db";
  double seconds[2] = {0, 0}, frames[2] = {0, 0};
  const char* waits[2] = {"0.1", "10"};
  for (int i = 0; i < 2; ++i) {
    const std::filesystem::path script = folder / ("wait" + std::to_string(i) + ".script");
    std::ofstream(script) << "autoplay on\nwait " << waits[i] << "\n";
    for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(prefs.string() + end);
    const bench::ProcessRun run =
        bench::Run({THUMPARO_EXE, "--scene", "1", "--window", kSize, "--script", script.string(),
                    "--prefs", prefs.string()},
                   {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "LP_NUM_THREADS=2"});
    if (!run.ok) return 0;
    seconds[i] = run.seconds;
    frames[i] = Number(run.output, "ran in");
  }
  return frames[1] > frames[0] ? (seconds[1] - seconds[0]) * 1000 / (frames[1] - frames[0]) : 0;
}

void BM_WebLevelOneFrame(benchmark::State& state) {
  const std::filesystem::path web = THUMPARO_WEB_DIR;
  const std::filesystem::path script = THUMPARO_WEB_FRAME_SCRIPT;
  if (!std::filesystem::exists(web / "thumparo.wasm"))
    return state.SkipWithError(("skipped: no web build in " + web.string()).c_str());
  const auto folder =
      std::filesystem::temp_directory_path() / ("thumparo-web-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::vector<double> webMs, webMedianMs, pacedMs, wasmMs, nativeMs;
  for (auto _ : state) {
    const bench::ProcessRun page = bench::Run({"/usr/bin/env", "node", script.string(),
                                               web.string(), kSize, std::to_string(kBrowserFrames)},
                                              {"LP_NUM_THREADS=2"});
    const double native = NativeFrameMs(folder);
    if (!page.ok || native <= 0) {
      std::filesystem::remove_all(folder);
      return state.SkipWithError(!page.ok ? "skipped: the page did not run (node and Chromium: "
                                            "scripts/setup web)"
                                          : "the native window failed");
    }
    webMs.push_back(Number(page.output, "interval_mean_ms"));
    webMedianMs.push_back(Number(page.output, "interval_median_ms"));
    pacedMs.push_back(Number(page.output, "paced_mean_ms"));
    wasmMs.push_back(Number(page.output, "wasm_mean_ms"));
    nativeMs.push_back(native);
    state.SetIterationTime(pacedMs.back() / 1000);
  }
  std::filesystem::remove_all(folder);
  // Chromium's unpaced frames come in bursts (most in a millisecond, then a long wait), so the
  // frame is judged on the display's beat, where it is at most what the page takes.
  state.counters["unpacedMs"] = bench::Mean(webMs);
  state.counters["unpacedMedianMs"] = bench::Median(webMedianMs);
  state.counters["pacedMs"] = bench::Mean(pacedMs);
  state.counters["wasmMs"] = bench::Mean(wasmMs);
  state.counters["nativeMs"] = bench::Mean(nativeMs);
  state.counters["ratio"] = bench::Mean(pacedMs) / bench::Mean(nativeMs);
  state.SetLabel(state.range(0) == 1 ? "the page at full resolution" : "the page's scale adjusted");
}
BENCHMARK(BM_WebLevelOneFrame)
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace thumparo
