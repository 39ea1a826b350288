// What drawing costs in the window, each figure next to the one it is judged against, measured
// side by side in this one process (turn about, so a busy machine weighs on both alike) and
// printed as a `ratio` counter:
//   - time to the first frame: the game started on level 1 with --screenshot, against a bare
//     SDL2 + GL window that swaps once (both whole processes, offscreen);
//   - a frame of level 1 mid-run against the same frame with the figures switched off;
//   - a frame of the test scene with 1,600 crowd figures against one with 400;
//   - the peak memory of a process drawing 1,600 figures under a real X display (an Xvfb the
//     bench starts, or THUMPARO_BENCH_DISPLAY), against the 150 MB it may take (`ofGoal`), with
//     a bare window's and the offscreen driver's for scale;
//   - the peak memory of the game's own window, the bot playing level 1, on the same display.
// The software renderer draws at the phone-sized window, 540 x 960.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench_stats.h"
#include "display_server.h"
#include "foundation/pref_keys.h"
#include "frontend/gl/gl.h"
#include "frontend/render_gl_context.h"
#include "frontend/render_level_scene.h"
#include "frontend/render_test_scene.h"
#include "frontend/scene/scene_renderer.h"
#include "platform/render/skinned_renderer.h"
#include "process_run.h"

namespace thumparo {
namespace {

using bench::ProcessRun;
using bench::Run;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr double kPeakGoalMb = 150;

// One window for the whole run: contexts are slow to make on the software renderer.
testing::GlTestContext& Context() {
  static testing::GlTestContext context(kWidth, kHeight);
  return context;
}

double PeakMb(const ProcessRun& run) {
  const size_t at = run.output.find("peak_rss_kb ");
  return at == std::string::npos ? 0 : std::stod(run.output.substr(at + 12)) / 1024.0;
}

std::filesystem::path Scratch() {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("thumparo-render-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  return folder;
}

void BM_TimeToFirstFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  const std::filesystem::path folder = Scratch();
  const std::filesystem::path prefs = folder / "prefs.db";
  const std::vector<std::string> game = {THUMPARO_EXE,
                                         "--scene",
                                         "1",
                                         "--frames",
                                         "1",
                                         "--window",
                                         "540x960",
                                         "--screenshot",
                                         (folder / "first.png").string(),
                                         "--prefs",
                                         prefs.string()};
  std::vector<double> gameSeconds, bareSeconds;
  for (auto _ : state) {
    for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(prefs.string() + end);
    const ProcessRun first = Run(game);
    const ProcessRun bare = Run({THUMPARO_WINDOW_PROBE, "bare"});
    if (!first.ok || !bare.ok) return state.SkipWithError("a process failed");
    state.SetIterationTime(first.seconds);
    gameSeconds.push_back(first.seconds);
    bareSeconds.push_back(bare.seconds);
  }
  std::filesystem::remove_all(folder);
  // Medians: on a shared machine one start held up by other work would move a mean far.
  const double gameMedian = bench::Median(gameSeconds), bareMedian = bench::Median(bareSeconds);
  state.counters["gameMs"] = gameMedian * 1000;
  state.counters["bareMs"] = bareMedian * 1000;
  state.counters["ratio"] = gameMedian / bareMedian;
  state.counters["meanRatio"] = bench::Mean(gameSeconds) / bench::Mean(bareSeconds);
}
BENCHMARK(BM_TimeToFirstFrame)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

void BM_EmptyFrame(benchmark::State& state) {
  Window* window = Context().window();
  if (!window) return state.SkipWithError(("no GL context: " + Context().why()).c_str());
  for (auto _ : state) {
    glClearColor(0.3f, 0.6f, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window->Swap();
    glFinish();
  }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

// One drawn and presented frame, in seconds.
double DrawFrame(SceneRenderer& renderer, Engine& engine) {
  const Clock::time_point start = Clock::now();
  renderer.Render(engine, kWidth, kHeight);
  Context().window()->Swap();
  glFinish();
  return Seconds(start);
}

// Times `a` and `b` turn about; the iteration time is a's.
template <class A, class B>
void Pair(benchmark::State& state, A&& a, B&& b, const char* aName, const char* bName) {
  double aTotal = 0, bTotal = 0;
  for (auto _ : state) {
    const double aTime = a();
    const double bTime = b();
    state.SetIterationTime(aTime);
    aTotal += aTime;
    bTotal += bTime;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters[aName] = aTotal / n * 1000;
  state.counters[bName] = bTotal / n * 1000;
  state.counters["ratio"] = aTotal / bTotal;
}

// With `colourShapes` the player's setting is on, so every figure also wears its mark.
void LevelOneFiguresCost(benchmark::State& state, bool colourShapes) {
  if (!Context().window())
    return state.SkipWithError(("no GL context: " + Context().why()).c_str());
  testing::RunningLevel level("1", kWidth, kHeight);
  if (!level.Loaded()) return state.SkipWithError("level 1 did not load");
  // Read before the level's first frame.
  if (colourShapes) Write(level.GetEngine().GetPrefs(), keys::kColourShapes, 1);
  // The run is underway, figures mid-stride.
  level.StartAndRun(90);
  Engine& engine = level.GetEngine();
  SceneRenderer renderer;
  std::string error;
  if (!renderer.Initialize(error)) return state.SkipWithError(error.c_str());
  const std::vector<SkinnedRenderer*> figures = engine.FindObjectsOfType<SkinnedRenderer>();
  const auto showFigures = [&](bool shown) {
    for (SkinnedRenderer* figure : figures) figure->SetEnabled(shown);
  };
  RenderStats drawn;
  Pair(
      state,
      [&] {
        const double seconds = DrawFrame(renderer, engine);
        drawn = renderer.LastStats();
        return seconds;
      },
      [&] {
        showFigures(false);
        const double seconds = DrawFrame(renderer, engine);
        showFigures(true);
        return seconds;
      },
      "withFiguresMs", "withoutMs");
  state.counters["triangles"] = drawn.triangles;
  state.counters["figures"] = drawn.figures;
  state.counters["lowDetail"] = drawn.lowDetailFigures;
}

void BM_LevelOneFiguresCost(benchmark::State& state) {
  LevelOneFiguresCost(state, false);
}
BENCHMARK(BM_LevelOneFiguresCost)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LevelOneFiguresCostColourShapes(benchmark::State& state) {
  LevelOneFiguresCost(state, true);
}
BENCHMARK(BM_LevelOneFiguresCostColourShapes)->UseManualTime()->Unit(benchmark::kMillisecond);

// With `colourShapes` every figure wears a mark, as crowds do with the player's setting on.
std::unique_ptr<Engine> CrowdScene(int crowd, bool colourShapes = false) {
  auto engine = std::make_unique<Engine>(EngineOptions{
      .scenes = {{"Bench", [crowd](Engine& e) { testing::BuildRenderTestScene(e, crowd); }}},
      .screenWidth = kWidth,
      .screenHeight = kHeight});
  engine->LoadSceneNow("Bench");
  if (colourShapes) {
    const ColourShape shapes[] = {ColourShape::Circle, ColourShape::Triangle, ColourShape::Square};
    int i = 0;
    for (SkinnedRenderer* figure : engine->FindObjectsOfType<SkinnedRenderer>())
      figure->colourMark = shapes[i++ % 3];
  }
  // The run is underway, figures mid-stride.
  for (int i = 0; i < 90; ++i) engine->Step(1.0 / 60.0);
  return engine;
}

void CrowdOf1600Against400(benchmark::State& state, bool colourShapes) {
  if (!Context().window())
    return state.SkipWithError(("no GL context: " + Context().why()).c_str());
  const auto large = CrowdScene(1600, colourShapes);
  const auto small = CrowdScene(400, colourShapes);
  SceneRenderer renderer;
  std::string error;
  if (!renderer.Initialize(error)) return state.SkipWithError(error.c_str());
  Pair(
      state, [&] { return DrawFrame(renderer, *large); },
      [&] { return DrawFrame(renderer, *small); }, "crowd1600Ms", "crowd400Ms");
}

void BM_CrowdOf1600Against400(benchmark::State& state) {
  CrowdOf1600Against400(state, false);
}
BENCHMARK(BM_CrowdOf1600Against400)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CrowdOf1600Against400ColourShapes(benchmark::State& state) {
  CrowdOf1600Against400(state, true);
}
BENCHMARK(BM_CrowdOf1600Against400ColourShapes)->UseManualTime()->Unit(benchmark::kMillisecond);

// The memory is measured in a window of a real display server: SDL's offscreen driver keeps the
// frames it is given, which a screen shows and lets go, so its peak says nothing of a player's.
void BM_PeakMemoryOf1600Figures(benchmark::State& state) {
  const bench::DisplayServer server;
  if (!server.Ready()) return state.SkipWithError(("skipped: " + server.Why()).c_str());
  const std::vector<std::string> onScreen = {"SDL_VIDEODRIVER=x11", "DISPLAY=" + server.Display()};
  const std::vector<std::string> offscreen = {"SDL_VIDEODRIVER=offscreen"};
  const std::vector<std::string> crowd = {THUMPARO_WINDOW_PROBE, "crowd", "1600", "30"};
  double peak = 0, bare = 0, unseen = 0;
  for (auto _ : state) {
    const ProcessRun drawn = Run(crowd, onScreen);
    const ProcessRun window = Run({THUMPARO_WINDOW_PROBE, "bare"}, onScreen);
    const ProcessRun offscreenRun = Run(crowd, offscreen);
    if (!drawn.ok || !window.ok || !offscreenRun.ok)
      return state.SkipWithError(("the window probe failed on " + server.Display()).c_str());
    state.SetIterationTime(drawn.seconds);
    peak = std::max(peak, PeakMb(drawn));
    bare = std::max(bare, PeakMb(window));
    unseen = std::max(unseen, PeakMb(offscreenRun));
  }
  state.counters["peakMB"] = peak;
  state.counters["bareWindowMB"] = bare;
  state.counters["offscreenMB"] = unseen;
  state.counters["ofGoal"] = peak / kPeakGoalMb;
  state.SetLabel(server.Started() ? "Xvfb " + server.Display() : "display " + server.Display());
}
BENCHMARK(BM_PeakMemoryOf1600Figures)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The game in its window, 540 x 960, the bot playing level 1 for eight seconds at the screen's
// pace. Offscreen the same run goes unpaced and the driver keeps the frames it has not drawn yet,
// so there it is measured for contrast only (`offscreenMB`).
void BM_PeakMemoryOfLevelOneWindow(benchmark::State& state) {
  const bench::DisplayServer server;
  if (!server.Ready()) return state.SkipWithError(("skipped: " + server.Why()).c_str());
  const std::filesystem::path folder = Scratch();
  const std::filesystem::path script = folder / "play.script";
  const std::filesystem::path prefs = folder / "prefs.db";
  std::ofstream(script) << "autoplay on\nwait 8\n";
  const std::vector<std::string> game = {THUMPARO_WINDOW_PROBE,
                                         "peak",
                                         THUMPARO_EXE,
                                         "--scene",
                                         "1",
                                         "--window",
                                         "540x960",
                                         "--script",
                                         script.string(),
                                         "--prefs",
                                         prefs.string()};
  const auto fresh = [&] {
    for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(prefs.string() + end);
  };
  double peak = 0, unseen = 0;
  for (auto _ : state) {
    fresh();
    const ProcessRun shown =
        Run(game, {"SDL_VIDEODRIVER=x11", "DISPLAY=" + server.Display(), "SDL_AUDIODRIVER=dummy"});
    fresh();
    const ProcessRun offscreen = Run(game, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"});
    if (!shown.ok || !offscreen.ok)
      return state.SkipWithError(("the game's window failed on " + server.Display()).c_str());
    state.SetIterationTime(shown.seconds);
    peak = std::max(peak, PeakMb(shown));
    unseen = std::max(unseen, PeakMb(offscreen));
  }
  std::filesystem::remove_all(folder);
  state.counters["peakMB"] = peak;
  state.counters["offscreenMB"] = unseen;
  state.counters["ofGoal"] = peak / kPeakGoalMb;
  state.SetLabel(server.Started() ? "Xvfb " + server.Display() : "display " + server.Display());
}
BENCHMARK(BM_PeakMemoryOfLevelOneWindow)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace thumparo
