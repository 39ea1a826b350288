// The cost of starting a level: the scene load (every object built, then created and enabled)
// and its first two frames (first-frame hooks; the second frame's physics step puts every
// collider into the physics world), from a fresh engine and in place of the same level already
// played (a retry, which first destroys every object of the old one). Both must grow in step
// with the object count, not faster.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/assets.h"
#include "content/game_scenes.h"
#include "content/level/level_file.h"
#include "foundation/colour_names.h"
#include "platform/core/engine.h"

namespace thumparo {
namespace {

constexpr double kFrame = 1.0 / 60.0;

std::unique_ptr<Engine> EngineWith(const SceneEntry& scene) {
  EngineOptions options;
  options.scenes.push_back(scene);
  return std::make_unique<Engine>(std::move(options));
}

void LoadAndStart(Engine& engine, const SceneEntry& scene) {
  engine.LoadSceneNow(scene.name);
  engine.Step(kFrame);
  engine.Step(kFrame);
}

// Times the load of the engine's only scene and its first frame; making and tearing down the
// engine, and with `replacing` the first load of the scene, stay outside the timing.
void TimeSceneStart(benchmark::State& state, const SceneEntry& scene, bool replacing) {
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = EngineWith(scene);
    if (replacing) LoadAndStart(*engine, scene);
    state.ResumeTiming();
    LoadAndStart(*engine, scene);
    state.PauseTiming();
    benchmark::DoNotOptimize(engine->AllObjects().size());
    engine.reset();
    state.ResumeTiming();
  }
}

// Level 1 as shipped, with `count` diamonds (three objects each: the trigger, its burst and the
// turning gem) in a column along the track, as a level file lays them out by default.
SceneEntry LevelWithDiamonds(int count) {
  LevelData level = LoadLevelFile(SourceAssetsDir() / "levels" / "1.json");
  level.pieces.push_back(TrackPiece{0, 30, DiamondPiece{count}});
  return LevelScene("diamonds", std::move(level));
}

// Level 1 as shipped, with a crowd of `count` members (a trigger and an animated figure each) in
// blocks of ten along the track.
SceneEntry LevelWithCrowd(int count) {
  LevelData level = LoadLevelFile(SourceAssetsDir() / "levels" / "1.json");
  CrowdPiece crowd;
  crowd.color = colours::kGreen;
  crowd.count = count;
  crowd.layout = CrowdLayout::Block;
  crowd.columns = 10;
  level.pieces.push_back(TrackPiece{0, 30, crowd});
  return LevelScene("crowd", std::move(level));
}

class Idle : public Component {
 public:
  void OnCreate() override { created = true; }
  bool created = false;
};

class Starting : public Component {
 public:
  void OnEnable() override { ++enables; }
  void OnFirstFrame() override { started = true; }
  int enables = 0;
  bool started = false;
};

class Ticking : public Component {
 public:
  void OnFrame() override { ++frames; }
  void OnLateFrame() override { ++frames; }
  int frames = 0;
};

// `count` objects in pairs of a parent and a child, with creation, first-frame and per-frame
// hooks: the engine's own share of a level start.
SceneEntry SceneWithObjects(int count) {
  return {"objects", [count](Engine& engine) {
            for (int i = 0; i < count / 2; ++i) {
              SceneObject& parent = engine.CreateObject("parent");
              parent.AddComponent<Idle>();
              parent.AddComponent<Starting>();
              SceneObject& child = engine.CreateObject("child", &parent.GetTransform());
              child.AddComponent<Ticking>();
              child.AddComponent<Starting>();
            }
          }};
}

void BM_LevelStartWithDiamonds(benchmark::State& state) {
  TimeSceneStart(state, LevelWithDiamonds(static_cast<int>(state.range(0))), false);
}
void BM_LevelRetryWithDiamonds(benchmark::State& state) {
  TimeSceneStart(state, LevelWithDiamonds(static_cast<int>(state.range(0))), true);
}
void BM_LevelStartWithCrowd(benchmark::State& state) {
  TimeSceneStart(state, LevelWithCrowd(static_cast<int>(state.range(0))), false);
}
void BM_LevelRetryWithCrowd(benchmark::State& state) {
  TimeSceneStart(state, LevelWithCrowd(static_cast<int>(state.range(0))), true);
}
void BM_SceneStartWithObjects(benchmark::State& state) {
  TimeSceneStart(state, SceneWithObjects(static_cast<int>(state.range(0))), false);
}
void BM_SceneRetryWithObjects(benchmark::State& state) {
  TimeSceneStart(state, SceneWithObjects(static_cast<int>(state.range(0))), true);
}

#define LEVEL_START_SIZES(bench) \
  BENCHMARK(bench)->Arg(5000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(3)
LEVEL_START_SIZES(BM_LevelStartWithDiamonds);
LEVEL_START_SIZES(BM_LevelRetryWithDiamonds);
LEVEL_START_SIZES(BM_LevelStartWithCrowd);
LEVEL_START_SIZES(BM_LevelRetryWithCrowd);
LEVEL_START_SIZES(BM_SceneStartWithObjects);
LEVEL_START_SIZES(BM_SceneRetryWithObjects);

}  // namespace
}  // namespace thumparo
