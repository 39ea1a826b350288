// The cost of the frame loop itself: objects that do nothing per frame must cost nothing.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"

namespace thumparo {
namespace {

// Overrides no hook, so a step over these objects shows only what the engine itself spends on
// them.
class Idle : public Component {};

class Ticking : public Component {
 public:
  void OnFrame() override { ++frames; }
  int frames = 0;
};

void BM_StepWithIdleObjects(benchmark::State& state) {
  Engine engine;
  {
    // The inner braces close the build scope before the timed loop, so building the objects is not
    // counted in the steps.
    Engine::BuildScope scope(engine);
    for (int i = 0; i < state.range(0); ++i) engine.CreateObject("idle").AddComponent<Idle>();
  }
  for (auto _ : state) engine.Step(1.0 / 60.0);
  // Items are object-steps: 1000 objects over 500 iterations give 500,000.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
// The row with 0 objects is the bare step to hold the other two against.
BENCHMARK(BM_StepWithIdleObjects)->Arg(0)->Arg(1000)->Arg(10000);

void BM_StepWithTickingObjects(benchmark::State& state) {
  Engine engine;
  {
    Engine::BuildScope scope(engine);
    for (int i = 0; i < state.range(0); ++i) engine.CreateObject("ticking").AddComponent<Ticking>();
  }
  for (auto _ : state) engine.Step(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StepWithTickingObjects)->Arg(1000)->Arg(10000);

}  // namespace
}  // namespace thumparo
