// What a drawn frame of level 1 mid-run costs at the phone-sized window, next to a frame that
// only clears and presents: the difference is the scene renderer's share. A crowd of 400 on the
// small test scene shows what instancing saves.
#include <benchmark/benchmark.h>

#include <memory>

#include "frontend/gl.h"
#include "frontend/render_gl_context.h"
#include "frontend/render_level_scene.h"
#include "frontend/render_test_scene.h"
#include "frontend/scene_renderer.h"

namespace thumparo {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// One window for the whole run: contexts are slow to make on the software renderer.
testing::GlTestContext& Context() {
  static testing::GlTestContext context(kWidth, kHeight);
  return context;
}

std::unique_ptr<Engine> RunningScene(int crowd) {
  auto engine = std::make_unique<Engine>(EngineOptions{
      .scenes = {{"Bench", [crowd](Engine& e) { testing::BuildRenderTestScene(e, crowd); }}},
      .screenWidth = kWidth,
      .screenHeight = kHeight});
  engine->LoadSceneNow("Bench");
  // The run is underway, figures mid-stride.
  for (int i = 0; i < 90; ++i) engine->Step(1.0 / 60.0);
  return engine;
}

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

void DrawFrames(benchmark::State& state, Engine& engine) {
  Window* window = Context().window();
  SceneRenderer renderer;
  std::string error;
  if (!renderer.Initialize(error)) return state.SkipWithError(error.c_str());
  for (auto _ : state) {
    renderer.Render(engine, kWidth, kHeight);
    window->Swap();
    glFinish();
  }
  state.counters["drawCalls"] = renderer.LastStats().drawCalls;
  state.counters["instances"] = renderer.LastStats().instances;
}

void BM_LevelOneFrame(benchmark::State& state) {
  if (!Context().window())
    return state.SkipWithError(("no GL context: " + Context().why()).c_str());
  testing::RunningLevel level("1", kWidth, kHeight);
  if (!level.Loaded()) return state.SkipWithError("level 1 did not load");
  // The run is underway, figures mid-stride.
  level.StartAndRun(90);
  DrawFrames(state, level.GetEngine());
}
BENCHMARK(BM_LevelOneFrame)->Unit(benchmark::kMillisecond);

void BM_CrowdFrame(benchmark::State& state) {
  if (!Context().window())
    return state.SkipWithError(("no GL context: " + Context().why()).c_str());
  auto engine = RunningScene(static_cast<int>(state.range(0)));
  DrawFrames(state, *engine);
}
BENCHMARK(BM_CrowdFrame)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace thumparo
