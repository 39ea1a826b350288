// The tweening facility's cost per frame with many tweens running.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/tween/tween_runner.h"

namespace thumparo {
namespace {

// Transform tweens: the flash-eased back-and-forth moves and incremental spins of the track.
void BM_TweenStepTransforms(benchmark::State& state) {
  Engine engine;
  TweenRunner& tweens = engine.GetTweens();
  for (int i = 0; i < state.range(0); ++i) {
    Transform& t = engine.CreateObject("obstacle").GetTransform();
    if (i % 2 == 0)
      tweens.MoveX(t, 8.5f, 2.0f).SetEase(Ease::Flash).SetLoops(-1, LoopType::Yoyo);
    else
      tweens.Rotate(t, {0, 12, 0}, 1.0f).SetEase(Ease::Flash).SetLoops(-1, LoopType::Incremental);
  }
  for (auto _ : state) tweens.Step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenStepTransforms)->Arg(10000);

// Tweens through a getter and a setter (colours of sprites and images).
void BM_TweenStepSetters(benchmark::State& state) {
  Engine engine;
  TweenRunner& tweens = engine.GetTweens();
  std::vector<Color> colors(static_cast<size_t>(state.range(0)), colors::kWhite);
  SceneObject& owner = engine.CreateObject("images");
  for (Color& c : colors)
    tweens
        .TweenColor(
            owner, [&c] { return c; }, [&c](const Color& v) { c = v; }, colors::kClear, 1.0f)
        .SetEase(Ease::InOutFlash)
        .SetLoops(-1, LoopType::Yoyo);
  for (auto _ : state) tweens.Step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenStepSetters)->Arg(10000);

}  // namespace
}  // namespace thumparo
