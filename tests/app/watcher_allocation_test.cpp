// The bot and the run report allocate nothing from frame to frame: a level played through, its
// events and their lines included, with every operator new counted while the two watch. Their
// survey of the level at its start and the level line at its end may allocate. Nor does anything
// else in a running level's frames, from the tap to the level line, in a fresh engine with a
// fresh store: the adverts' results, the first diamond's write, the rainbow, the camera's
// flights to the fight and to the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <streambuf>

#include "app/bot/bot.h"
#include "app/run_report.h"
#include "content/assets.h"
#include "content/game_scenes.h"
#include "level/player_manager.h"
#include "platform/core/engine.h"
#include "support/allocation_counter.h"

namespace thumparo {
namespace {

// Counts lines and keeps nothing, so writing allocates nothing either.
class LineCounter : public std::streambuf {
 public:
  int lines = 0;

 protected:
  int_type overflow(int_type c) override {
    if (c == '\n') ++lines;
    return c;
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    lines += static_cast<int>(std::count(text, text + count, '\n'));
    return count;
  }
};

// Opens the count before the watchers' late hooks and closes it after them: the hooks run in the
// order the components joined.
class CountFrom : public Component {
 public:
  std::optional<testing::AllocationCounter>* counter = nullptr;
  void OnLateFrame() override { counter->emplace(); }
};
class CountTo : public Component {
 public:
  std::optional<testing::AllocationCounter>* counter = nullptr;
  int64_t* total = nullptr;
  bool* counting = nullptr;
  void OnLateFrame() override {
    const int64_t made = (*counter)->Count();
    counter->reset();
    if (*counting) *total += made;
  }
};

TEST(WatcherAllocationTest, TheBotAndTheRunReportAllocateNothingWhileALevelPlays) {
  EngineOptions options;
  options.scenes = GameScenes({SourceAssetsDir()});
  Engine engine(std::move(options));
  ASSERT_TRUE(engine.LoadSceneNow("1"));
  LineCounter lines;
  std::ostream out(&lines);
  std::optional<testing::AllocationCounter> counter;
  int64_t allocations = 0;
  bool counting = false;
  SceneObject& watchers = engine.CreateObject("Watchers");
  watchers.AddComponent<CountFrom>().counter = &counter;
  const RunReport& report = watchers.AddComponent<RunReport>(out);
  watchers.AddComponent<Bot>();
  auto& to = watchers.AddComponent<CountTo>();
  to.counter = &counter;
  to.total = &allocations;
  to.counting = &counting;
  engine.KeepAcrossLoads(watchers);

  int frames = 0;
  int linesBefore = 0;
  for (int frame = 0; frame < 4 * 60 * 60 && !report.LevelEnded(); ++frame) {
    // From the frame after the survey to the one before the level line.
    counting = frame > 0 && PlayerManager::instance &&
               PlayerManager::instance->myPCS != PlayerManager::PlayerControllerState::None;
    if (counting && frames++ == 0) linesBefore = lines.lines;
    const int64_t before = allocations;
    engine.Step(1.0 / 60.0);
    if (report.LevelEnded()) allocations = before;  // the level line's own frame
  }
  ASSERT_TRUE(report.LevelEnded());
  EXPECT_EQ(allocations, 0) << "over " << frames << " frames";
  EXPECT_GT(lines.lines - linesBefore, 20) << "the events were reported";
}

class RunningLevelAllocationTest : public ::testing::TestWithParam<const char*> {};

TEST_P(RunningLevelAllocationTest, EveryRunningFrameOfALevelAllocatesNothing) {
  EngineOptions options;
  options.scenes = GameScenes({SourceAssetsDir()});
  Engine engine(std::move(options));
  ASSERT_TRUE(engine.LoadSceneNow(GetParam()));
  LineCounter lines;
  std::ostream out(&lines);
  SceneObject& watchers = engine.CreateObject("Watchers");
  const RunReport& report = watchers.AddComponent<RunReport>(out);
  watchers.AddComponent<Bot>();
  engine.KeepAcrossLoads(watchers);

  int64_t allocations = 0;
  int frames = 0;
  int advertLines = 0;
  for (int frame = 0; frame < 4 * 60 * 60 && !report.LevelEnded(); ++frame) {
    const bool running = PlayerManager::instance && PlayerManager::instance->myPCS !=
                                                        PlayerManager::PlayerControllerState::None;
    const size_t logged = engine.GetLog().Lines().size();
    const testing::AllocationCounter counting;
    engine.Step(1.0 / 60.0);
    if (!running) continue;
    ++frames;
    allocations += counting.Count();
    for (size_t i = logged; i < engine.GetLog().Lines().size(); ++i)
      advertLines += engine.GetLog().Lines()[i].text.find("event received") != std::string::npos;
  }
  ASSERT_TRUE(report.LevelEnded());
  EXPECT_EQ(allocations, 0) << "over " << frames << " frames";
  EXPECT_GT(advertLines, 0) << "the adverts' results came while the level ran";
}

// The first level and two of the slowest, with brick walls.
INSTANTIATE_TEST_SUITE_P(Levels, RunningLevelAllocationTest, ::testing::Values("1", "32", "57"),
                         [](const auto& p) { return "Level" + std::string(p.param); });

}  // namespace
}  // namespace thumparo
