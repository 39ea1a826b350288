// The engine handed between threads as the window's run hands it: built with its first scene on a
// start-up worker, taken by the thread that steps it through a future, and destroyed on a thread
// of its own. The hand-off changes nothing the game does, and once the engine is gone nothing of
// its scene is left for the next one. Run under the thread sanitizer (the tsan preset), these
// tests are the check that the hand-off is free of data races.
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "app/game_session.h"
#include "app/host.h"
#include "app/run_report.h"
#include "content/assets.h"
#include "foundation/pref_keys.h"
#include "foundation/saved_data.h"
#include "level/game_master.h"
#include "platform/core/log.h"
#include "platform/prefs/preferences_store.h"
#include "support/temp_dir.h"

namespace thumparo {
namespace {

constexpr int kMaxFrames = 60 * 90;
constexpr double kFrame = 1.0 / 60.0;

struct LevelRun {
  std::string outcome;
  int diamonds = 0;  // "TotalDiamonds" as the engine read it before it was destroyed
};

class EngineHandoffTest : public ::testing::Test {
 protected:
  RunSetup Setup() const {
    RunSetup setup;
    setup.options.scene = "1";
    setup.options.autoplay = true;
    setup.options.prefsPath = prefs;
    setup.assetsDir = SourceAssetsDir();
    setup.settings = LoadSettings(setup.assetsDir / "settings.json");
    setup.logSink = [](const LogLine&) {};
    return setup;
  }

  // Steps the bot through the level on the calling thread; flushes the store as a run's end does.
  static LevelRun PlayLevel(Engine& engine) {
    RunReport* report = engine.FindObjectOfType<RunReport>();
    if (!report) return {"no run report", 0};
    for (int frame = 0; frame < kMaxFrames && !report->LevelEnded(); ++frame) engine.Step(kFrame);
    report->TimedOut();
    EXPECT_TRUE(engine.GetPrefs().FlushBeforeExit());
    return {report->LastOutcome(), Read(engine.GetPrefs(), keys::kTotalDiamonds)};
  }

  testing::TempDir dir;
  const std::string prefs = (dir / "prefs.db").string();
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(EngineHandoffTest, AnEngineBuiltOnAWorkerAndDestroyedOnAnotherThreadPlaysAsOneThreadsDoes) {
  LevelRun alone;
  {
    std::string error;
    const std::unique_ptr<Engine> engine = StartGame(Setup(), out, err, error);
    ASSERT_TRUE(engine) << error;
    alone = PlayLevel(*engine);
  }
  std::filesystem::remove(prefs);

  struct Started {
    std::unique_ptr<Engine> engine;
    std::string error;
  };
  const RunSetup setup = Setup();
  std::future<Started> starting = std::async(host::Beside(), [this, &setup] {
    Started started;
    started.engine = StartGame(setup, out, err, started.error);
    return started;
  });
  Started started = starting.get();
  ASSERT_TRUE(started.engine) << started.error;
  EXPECT_EQ(Engine::Current(), started.engine.get());
  const LevelRun handed = PlayLevel(*started.engine);

  std::thread closing([doomed = std::move(started.engine)]() mutable { doomed.reset(); });
  closing.join();

  EXPECT_EQ(handed.outcome.rfind("won (", 0), 0u) << handed.outcome;
  EXPECT_EQ(handed.outcome, alone.outcome);
  EXPECT_EQ(handed.diamonds, alone.diamonds);
  // Nothing of the destroyed engine is left for the next one to find.
  EXPECT_EQ(Engine::Current(), nullptr);
  EXPECT_FALSE(SavedData::instance);
  EXPECT_FALSE(GameMaster::instance);
  Log log;
  PreferencesStore stored(log, prefs);
  EXPECT_EQ(Read(stored, keys::kTotalDiamonds), handed.diamonds);
}

// The window's run leaves the worker's engine in its future when the window fails to open: the
// engine then goes with the future, on the thread that waits for it, and a new one can follow.
TEST_F(EngineHandoffTest, AnEngineLeftInItsFutureGoesWithItAndTheNextEngineStartsClean) {
  const RunSetup setup = Setup();
  {
    std::future<std::unique_ptr<Engine>> starting = std::async(host::Beside(), [this, &setup] {
      std::string error;
      return StartGame(setup, out, err, error);
    });
    starting.wait();
  }
  EXPECT_EQ(Engine::Current(), nullptr);
  EXPECT_FALSE(SavedData::instance);

  std::string error;
  const std::unique_ptr<Engine> next = StartGame(setup, out, err, error);
  ASSERT_TRUE(next) << error;
  EXPECT_EQ(Engine::Current(), next.get());
  EXPECT_EQ(PlayLevel(*next).outcome.rfind("won (", 0), 0u);
}

}  // namespace
}  // namespace thumparo
