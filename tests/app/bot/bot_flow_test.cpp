// The bot playing on through the level flow's dialogs (--levels), on a level it cannot win: three
// fast blades across the whole track.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/core/log.h"
#include "platform/prefs/preferences_store.h"
#include "support/level_text.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace thumparo {
namespace {

using testing::CountOf;
using testing::ProgramRun;
using testing::RunWith;

class BotFlowTest : public ::testing::Test {
 protected:
  BotFlowTest() { std::ofstream(level) << testing::LevelText(testing::kBladesAcrossTheTrack); }

  ProgramRun Play(int levels) {
    return RunWith({"--headless", "--autoplay", "--level-file", level, "--levels",
                    std::to_string(levels), "--prefs", prefs});
  }

  int Stored(const std::string& key) {
    Log log;
    PreferencesStore store(log, prefs);
    return store.GetInt(key, -1);
  }

  testing::TempDir dir;
  const std::string level = (dir / "blades.json").string();
  const std::string prefs = (dir / "prefs.db").string();
};

TEST_F(BotFlowTest, AfterALossTheBotRetriesThroughTheRetryButtonUntilItHasPlayedEnough) {
  const ProgramRun run = Play(3);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(CountOf(run.out, "level blades: failed: crashed into an obstacle\n"), 3) << run.out;
  // Each failure shows an interstitial at once (loaded by then).
  EXPECT_EQ(CountOf(run.out, " advert primary interstitial shown\n"), 3) << run.out;
  EXPECT_NE(
      run.out.find(
          "\nplayed 3: won 0, failed 3; cash 0, diamonds 0; kick 2, multiplier 2; characters 0\n"),
      std::string::npos)
      << run.out;
  EXPECT_EQ(CountOf(run.err, "Scene"), 0) << run.err;
}

TEST_F(BotFlowTest, TheBotAnswersTheRateDialogAndPlays) {
  {
    Log log;
    PreferencesStore store(log, prefs);
    store.SetInt("RateUs_WUX", 2);
    ASSERT_TRUE(store.Flush());
  }
  const ProgramRun run = Play(1);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\nplayed 1: won 0, failed 1;"), std::string::npos) << run.out;
  EXPECT_EQ(Stored("RateUs_WUX"), 0) << "it pressed later";
}

// From a fresh install the bot plays five levels of the game: every win pays the next step of the
// cash cycle, a loss pays nothing, and the stored total is their sum.
TEST(BotLevelsTest, FiveLevelsFromAFreshInstallStoreTheCashCyclesSum) {
  testing::TempDir dir;
  const std::string prefs = (dir / "fresh.db").string();
  const ProgramRun run =
      RunWith({"--headless", "--scene", "1", "--autoplay", "--levels", "5", "--prefs", prefs});
  EXPECT_EQ(run.status, 0) << run.err;
  int won = 0;
  int failed = 0;
  ASSERT_EQ(std::sscanf(run.out.substr(run.out.rfind("\nplayed ")).c_str(),
                        "\nplayed 5: won %d, failed %d;", &won, &failed),
            2)
      << run.out;
  EXPECT_EQ(won + failed, 5);
  EXPECT_GT(won, 0) << run.out;
  const int cycle[] = {40, 50, 70, 100, 40};
  int cash = 0;
  for (int i = 0; i < won; ++i) cash += cycle[i];
  Log log;
  PreferencesStore store(log, prefs);
  EXPECT_EQ(store.GetInt("TotalCash"), cash) << run.out;
  EXPECT_EQ(CountOf(run.out, "\nlevel "), 5);
  EXPECT_EQ(CountOf(run.err, "couldn't be loaded"), 0) << run.err;
}

}  // namespace
}  // namespace thumparo
