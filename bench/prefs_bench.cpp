// What saving progress costs a frame: a step that writes a key, with the store free and with
// another program holding its write lock. The locked frame must cost no more than the free one
// (the frame's flush never waits for the lock).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "platform/core/engine.h"
#include "platform/prefs/preferences_store.h"
#include "support/temp_dir.h"

namespace thumparo {
namespace {

class WritesEveryFrame : public Component {
 public:
  void OnFrame() override { GetPrefs().SetInt("Level Number", ++frames); }
  int frames = 0;
};

void BM_FrameThatSavesAKey(benchmark::State& state) {
  const bool locked = state.range(0) != 0;
  testing::TempDir dir;
  const auto path = dir / "prefs.db";
  EngineOptions options;
  options.prefsPath = path.string();
  Engine engine(std::move(options));
  engine.CreateObject("Writer").AddComponent<WritesEveryFrame>();
  engine.Step(1.0 / 60.0);  // the file exists with its table
  sqlite3* other = nullptr;
  if (locked) {
    sqlite3_open(path.c_str(), &other);
    sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
  }
  for (auto _ : state) engine.Step(1.0 / 60.0);
  if (other) {
    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
  }
}
BENCHMARK(BM_FrameThatSavesAKey)->ArgName("locked")->Arg(0)->Arg(1);

}  // namespace
}  // namespace thumparo
