// The bot over the whole game (--autoplay with no --scene): from the menu through the levels and
// back, as the journal of what it tapped and the levels it played, and what the store holds after.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <vector>

#include "app/bot/bot_flow.h"
#include "app/game_session.h"
#include "app/run_report.h"
#include "content/assets.h"
#include "platform/core/log.h"
#include "platform/prefs/preferences_store.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace thumparo {
namespace {

using testing::ProgramRun;
using testing::RunWith;

// The bot's taps and the levels' outcomes, in order: "tap Play_Btn", "level 3 won".
std::vector<std::string> Journal(const std::string& out) {
  std::vector<std::string> journal;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("bot taps ", 0) == 0) journal.push_back("tap " + line.substr(9));
    if (line.rfind("level ", 0) != 0) continue;
    const size_t colon = line.find(": ");
    const std::string outcome =
        line.substr(colon + 2, line.find_first_of(" :", colon + 2) - colon - 2);
    journal.push_back(line.substr(0, colon) + " " + outcome);
  }
  return journal;
}

std::string Summary(const std::string& out) {
  const size_t start = out.rfind("\nplayed ");
  if (start == std::string::npos) return "";
  return out.substr(start + 1, out.find('\n', start + 1) - start - 1);
}

class WholeGameTest : public ::testing::Test {
 protected:
  ProgramRun Play(int levels) {
    return RunWith(
        {"--headless", "--autoplay", "--levels", std::to_string(levels), "--prefs", prefs});
  }

  PreferencesStore& Store() {
    if (!store) store.emplace(log, prefs);
    return *store;
  }

  testing::TempDir dir;
  const std::string prefs = (dir / "prefs.db").string();
  Log log;
  std::optional<PreferencesStore> store;
};

// A first launch: the privacy terms, the mode panel and the level selection to level 1; the fifth
// advance leads back to the menu, where the levels reached are unlocked, so the bot goes on to
// level 6 through the level selection.
TEST_F(WholeGameTest, FromAFreshStoreThroughTheMenuAndBackAndOn) {
  const ProgramRun run = Play(6);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Journal(run.out),
            (std::vector<std::string>{"tap Accept_Privacy", "tap Play_Btn", "tap Mode_Levels",
                                      "tap SelectLevels:1", "level 1 won", "level 2 won",
                                      "level 3 won", "level 4 won", "level 5 won", "tap Play_Btn",
                                      "tap Mode_Levels", "tap SelectLevels:6", "level 6 won"}))
      << run.out;
  PreferencesStore& saved = Store();
  EXPECT_EQ(saved.GetInt("PP"), 10);
  EXPECT_EQ(saved.GetInt("Level Number"), 6);
  EXPECT_EQ(saved.GetInt("Level Completed"), 7) << "levels 1 to 6 unlocked";
  EXPECT_EQ(saved.GetString("SavedScene"), "6");
  EXPECT_EQ(saved.GetInt("LevelsChecking_Menu_WUX"), 0);
  // Levels 3 and 5 open on the rate dialog: the bot answered it with later both times.
  EXPECT_EQ(saved.GetInt("RateUs_WUX"), 1);
  EXPECT_EQ(saved.GetInt("TotalCash"), 40 + 50 + 70 + 100 + 40 + 50);
  EXPECT_EQ(Summary(run.out), "played 6: won 6, failed 0; cash 350, diamonds " +
                                  std::to_string(saved.GetInt("TotalDiamonds")) + "; kick " +
                                  std::to_string(saved.GetInt("KickPower")) + ", multiplier " +
                                  std::to_string(saved.GetInt("MultXPower")) + "; characters 0")
      << run.out;
}

// Near the end of the set: the flow plays on past the last level, and so does the bot, back
// through the menu (where the level selection has no button for the level reached) as a player
// would, by the mode panel's continue button and the start screen's Play.
TEST_F(WholeGameTest, PastTheLastLevelTheBotPlaysOnFromTheSavedScene) {
  Store().SetInt("PP", 10);
  Store().SetInt("Level Number", 57);
  Store().SetInt("Level Completed", 58);
  Store().SetString("SavedScene", "57");
  ASSERT_TRUE(Store().Flush());
  store.reset();

  const ProgramRun run = Play(14);
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out.find("stuck"), std::string::npos) << run.out;
  EXPECT_EQ(Summary(run.out).rfind("played 14: won 14, failed 0;", 0), 0u) << run.out;
  const std::vector<std::string> journal = Journal(run.out);
  const auto last = std::find(journal.begin(), journal.end(), "level 59 won");
  ASSERT_NE(last, journal.end()) << run.out;
  const std::vector<std::string> onFromTheMenu = {"tap Play_Btn", "tap LoadScene:Start",
                                                  "tap Play"};
  EXPECT_NE(std::search(last, journal.end(), onFromTheMenu.begin(), onFromTheMenu.end()),
            journal.end())
      << run.out;
}

// Back on the menu past the last level ("Level Number" stays on it, the saved scene has moved
// on): the bot goes on by the continue button, by way of the shop when its cash buys a character.
struct PastTheEndCase {
  const char* name;
  int cash;
  std::vector<std::string> taps;
};

class PastTheEndTest : public WholeGameTest,
                       public ::testing::WithParamInterface<PastTheEndCase> {};

TEST_P(PastTheEndTest, TheBotGoesOnFromTheMenuByTheContinueButton) {
  Store().SetInt("PP", 10);
  Store().SetInt("Level Number", 59);
  Store().SetInt("Level Completed", 60);
  Store().SetString("SavedScene", "6");
  Store().SetInt("TotalCash", GetParam().cash);
  ASSERT_TRUE(Store().Flush());
  store.reset();

  const ProgramRun run = Play(1);
  ASSERT_EQ(run.status, 0) << run.out;
  std::vector<std::string> journal = GetParam().taps;
  journal.insert(journal.end(), {"tap LoadScene:Start", "tap Play", "level 6 won"});
  EXPECT_EQ(Journal(run.out), journal) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Menu, PastTheEndTest,
                         ::testing::Values(PastTheEndCase{"StraightOn", 0, {"tap Play_Btn"}},
                                           PastTheEndCase{
                                               "ByWayOfTheShop",
                                               1500,
                                               {"tap Shop_Btn", "tap Buy:1", "tap Select_Char:1",
                                                "tap Play_Btn_car", "tap BackLevel_Mode"}}),
                         [](const auto& p) { return std::string(p.param.name); });

struct ShopCase {
  const char* name;
  int cash;
  std::vector<int> owned;  // besides character 0
  std::vector<std::string> taps;
  int selected;
  int bought;
};

class WholeGameShopTest : public WholeGameTest, public ::testing::WithParamInterface<ShopCase> {};

// With the privacy terms accepted before: the bot shops on its way to the first level when its
// cash is over a character's price, buying and selecting the lowest locked ones.
TEST_P(WholeGameShopTest, TheBotBuysWhatItCanAffordOnItsWayToTheLevel) {
  const ShopCase& c = GetParam();
  Store().SetInt("PP", 10);
  Store().SetInt("TotalCash", c.cash);
  for (const int k : c.owned) Store().SetInt("Disable_CH_" + std::to_string(k), k);
  ASSERT_TRUE(Store().Flush());
  store.reset();

  const ProgramRun run = Play(1);
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> journal = c.taps;
  journal.push_back("level 1 won");
  EXPECT_EQ(Journal(run.out), journal) << run.out;
  PreferencesStore& saved = Store();
  EXPECT_EQ(saved.GetInt("Index"), c.selected);
  for (int k = 1; k < static_cast<int>(c.owned.size()) + c.bought + 1; ++k)
    EXPECT_EQ(saved.GetInt("Disable_CH_" + std::to_string(k)), k) << "character " << k;
  EXPECT_EQ(saved.GetInt("TotalCash"), c.cash - 1000 * c.bought + 40);
  EXPECT_NE(Summary(run.out).find("; characters " + std::to_string(c.bought)), std::string::npos)
      << run.out;
}

const std::vector<std::string> kStraightToTheLevel = {"tap Play_Btn", "tap Mode_Levels",
                                                      "tap SelectLevels:1"};

INSTANTIATE_TEST_SUITE_P(
    Cash, WholeGameShopTest,
    ::testing::Values(ShopCase{"ExactlyThePriceBuysNothing", 1000, {}, kStraightToTheLevel, 0, 0},
                      ShopCase{"OneMoreBuysTheFirstLockedOne",
                               1001,
                               {},
                               {"tap Shop_Btn", "tap Buy:1", "tap Select_Char:1",
                                "tap Play_Btn_car", "tap SelectLevels:1"},
                               1,
                               1},
                      ShopCase{"AnOwnedOneIsPassedOver",
                               1500,
                               {1},
                               {"tap Shop_Btn", "tap Buy:2", "tap Select_Char:2",
                                "tap Play_Btn_car", "tap SelectLevels:1"},
                               2,
                               1},
                      ShopCase{"TwoPricesBuyTwo",
                               2500,
                               {},
                               {"tap Shop_Btn", "tap Buy:1", "tap Select_Char:1", "tap Buy:2",
                                "tap Select_Char:2", "tap Play_Btn_car", "tap SelectLevels:1"},
                               2,
                               2}),
    [](const auto& p) { return std::string(p.param.name); });

// With no bot on the menu nothing leads to a level: the run gives up in time and says where it
// was stuck, so the headless runner can fail the run.
TEST(WholeGameStuckTest, NoLevelBeginningInTimeEndsTheRunWithTheSceneItWasStuckIn) {
  testing::TempDir dir;
  RunSetup setup;
  setup.options.prefsPath = dir / "prefs.db";
  setup.assetsDir = SourceAssetsDir();
  setup.settings = LoadSettings(setup.assetsDir / "settings.json");
  std::ostringstream out;
  std::ostringstream err;
  std::string error;
  const std::unique_ptr<Engine> engine = StartGame(setup, out, err, error);
  ASSERT_TRUE(engine) << error;
  RunReport* report = engine->FindObjectOfType<RunReport>();
  ASSERT_TRUE(report);
  const LevelsPlayed played = PlayLevels(*engine, *report, 2, {180, 1.0 / 60.0}, out);
  EXPECT_TRUE(played.stuck);
  EXPECT_EQ(played.frames, 180);
  EXPECT_NE(out.str().find("stuck in scene \"MenuManger\": no level began within 3 s\n"
                           "played 0: won 0, failed 0;"),
            std::string::npos)
      << out.str();
}

}  // namespace
}  // namespace thumparo
