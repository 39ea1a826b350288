// The heads-up display on the tiny level: its labels, the two power-level purchases, the bars
// and the start of the run.
#include "level_ui/in_game.h"

#include <gtest/gtest.h>

#include "foundation/pref_keys.h"
#include "level/tiny_level.h"
#include "platform/prefs/preferences_store.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace thumparo::testing {
namespace {

// A level whose display has filled its labels (0.5 s after its first frame).
class InGameTest : public ::testing::Test {
 protected:
  explicit InGameTest(int diamonds = 0) {
    // The balance is stored before any frame runs, so it is already there when the display fills
    // its labels during the 40 frames.
    level.engine.GetPrefs().SetInt("TotalDiamonds", diamonds);
    level.Frames(40);
  }
  // The fallback of -1 tells a key that was never stored apart from one stored as 0.
  int Saved(const char* key) { return level.engine.GetPrefs().GetInt(key, -1); }
  TinyLevel level;
};

TEST_F(InGameTest, TheLabelsShowTheSavedProgressHalfASecondAfterTheStart) {
  InGame& hud = *level.inGame;
  EXPECT_EQ(hud.totalDiamondsTxt->text, "0");
  // The fixture stores nothing but the balance, so level 2 and price 10 are what a player without
  // purchases sees. The multiplier is written with one decimal, the kick level as a whole number.
  EXPECT_EQ(hud.kickPowerTxt->text, "Lvl2");
  EXPECT_EQ(hud.multXPowerTxt->text, "X2.0");
  EXPECT_EQ(hud.unlockKickPoweTxt->text, "10");
  EXPECT_EQ(hud.unlockMultXPowerTxt->text, "10");
  // This is the health that counts as a full boss bar; BossHealthHandler measures the current
  // health against it.
  EXPECT_FLOAT_EQ(hud.bossTotalHealth, level.boss->myHealth);
  EXPECT_EQ(hud.partnerImg->color, kPink);
  // Before the tap the run's labels keep their scene text and the bars stay.
  EXPECT_EQ(hud.diamondsTxt->text, "scene text");
  EXPECT_EQ(hud.levelFillImg->FillAmount(), 0);
}

struct PurchaseCase {
  const char* name;
  bool kick;
  int diamonds;  // owned; the price is 10
  // True when the release should make the sale, which needs diamonds >= 10; 9 is the nearest
  // refusal.
  bool bought;
};

class PurchaseTest : public ::testing::TestWithParam<PurchaseCase> {};

// Runs the same checks for both purchase buttons: pressing shrinks the button, and releasing
// restores it and attempts the sale. A refused sale must leave the level, price, balance, label,
// effect and sound as they were.
TEST_P(PurchaseTest, TheReleaseBuysALevelWhenTheDiamondsReachThePrice) {
  const PurchaseCase& row = GetParam();
  TinyLevel level;
  PreferencesStore& prefs = level.engine.GetPrefs();
  prefs.SetInt("TotalDiamonds", row.diamonds);
  level.Frames(40);
  InGame& hud = *level.inGame;
  Transform& button = (row.kick ? hud.kickButton : hud.multXButton)->GetTransform();
  row.kick ? hud.KickPowerUp_Down() : hud.MultXPowerUp_Down();
  EXPECT_EQ(button.LocalScale(), Vec3(0.8f));
  row.kick ? hud.KickPowerUp_Up() : hud.MultXPowerUp_Up();
  EXPECT_EQ(button.LocalScale(), Vec3(1));

  const char* levelKey = row.kick ? "KickPower" : "MultXPower";
  const char* priceKey = row.kick ? "ToUnlockKickPower" : "ToUnlockMultXPower";
  // The level before the purchase. It is also the fallback for the read below, so a refused sale
  // passes whether or not the key was ever written.
  const int level0 = 2;
  EXPECT_EQ(row.kick ? level.gm->kickPower : level.gm->MultXpower, row.bought ? 3 : level0);
  EXPECT_EQ(prefs.GetInt(levelKey, level0), row.bought ? 3 : level0);
  // A sale adds 50 to the price, so 10 becomes 60.
  EXPECT_EQ(prefs.GetInt(priceKey, 10), row.bought ? 60 : 10);
  // The old price is what gets paid: 10 owned leaves 0, while 9 owned stays 9. The saved balance
  // and the one held by the running level have to agree.
  EXPECT_EQ(prefs.GetInt("TotalDiamonds", -1), row.bought ? row.diamonds - 10 : row.diamonds);
  EXPECT_EQ(level.gm->totalDiamonds, row.bought ? row.diamonds - 10 : row.diamonds);
  EXPECT_EQ(hud.totalDiamondsTxt->text, std::to_string(level.gm->totalDiamonds));
  EXPECT_EQ(level.player->pinkEffect->IsPlaying(), row.bought);
  EXPECT_EQ(level.PlaysOf("powerIncrease"), row.bought ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Prices, PurchaseTest,
                         ::testing::Values(PurchaseCase{"KickExactlyThePrice", true, 10, true},
                                           PurchaseCase{"KickOneShort", true, 9, false},
                                           PurchaseCase{"MultXExactlyThePrice", false, 10, true},
                                           PurchaseCase{"MultXOneShort", false, 9, false}),
                         [](const auto& row) { return std::string(row.param.name); });

// The ladder stops growing at the top power level: a purchase there takes nothing.
TEST(TopPowerTest, TheTopLevelIsNotForSale) {
  // Each button gets its own level and preferences, so nothing from the first pass can affect the
  // second.
  for (const bool kick : {true, false}) {
    TinyLevel level;
    PreferencesStore& prefs = level.engine.GetPrefs();
    const char* levelKey = kick ? "KickPower" : "MultXPower";
    prefs.SetInt(levelKey, keys::kMaxPowerLevel);
    // Far more than the price, so a refusal can't be put down to a lack of diamonds.
    prefs.SetInt("TotalDiamonds", 1000000);
    level.Frames(40);
    kick ? level.inGame->KickPowerUp_Up() : level.inGame->MultXPowerUp_Up();
    EXPECT_EQ(prefs.GetInt(levelKey), keys::kMaxPowerLevel) << levelKey;
    EXPECT_EQ(prefs.GetInt("TotalDiamonds"), 1000000) << levelKey;
    EXPECT_EQ(level.PlaysOf("powerIncrease"), 0) << levelKey;
  }
}

class HundredDiamondsTest : public InGameTest {
 protected:
  // 100 diamonds cover the three purchases below: 10 + 10 + 60 = 80, which leaves 20.
  HundredDiamondsTest() : InGameTest(100) {}
};

TEST_F(HundredDiamondsTest, EachPurchaseRaisesItsPriceByFiftyAndRefreshesTheLabels) {
  InGame& hud = *level.inGame;
  hud.KickPowerUp_Up();
  EXPECT_EQ(hud.totalDiamondsTxt->text, "90");
  EXPECT_EQ(hud.kickPowerTxt->text, "Lvl3");
  EXPECT_EQ(hud.unlockKickPoweTxt->text, "60");
  // The two prices grow separately: the kick purchase raised its own to 60, yet this one still
  // costs 10, taking 90 down to 80.
  hud.MultXPowerUp_Up();
  EXPECT_EQ(hud.totalDiamondsTxt->text, "80");
  EXPECT_EQ(hud.multXPowerTxt->text, "X3.0");
  EXPECT_EQ(hud.unlockMultXPowerTxt->text, "60");
  // The second kick purchase pays the raised price, 80 - 60 = 20, and lifts it from 60 to 110.
  hud.KickPowerUp_Up();
  EXPECT_EQ(hud.totalDiamondsTxt->text, "20");
  EXPECT_EQ(hud.unlockKickPoweTxt->text, "110");
  EXPECT_EQ(Saved("KickPower"), 4);
  EXPECT_EQ(Saved("MultXPower"), 3);
}

// A purchase takes the boss's current health as the new full bar. With a full health of H, the
// purchase happens at H/2 and the next hit leaves H/4, so the bar shows (H/4) / (H/2) = 0.5 and
// not the 0.25 that the original total would give.
TEST_F(HundredDiamondsTest, APurchaseAfterABossHitRescalesTheBossBar) {
  InGame& hud = *level.inGame;
  const float full = level.boss->myHealth;
  level.boss->myHealth = full / 2;
  hud.KickPowerUp_Up();
  EXPECT_FLOAT_EQ(hud.bossTotalHealth, full / 2);
  level.boss->myHealth = full / 4;
  hud.BossHealthHandler();
  EXPECT_FLOAT_EQ(hud.bossHealthBar->FillAmount(), 0.5f);
}

TEST_F(InGameTest, TheTapStartsTheRunAndShowsThePlayingPanelAndTheFlowsOverlay) {
  SceneObject& overlay = level.engine.CreateObject("GamePlay_dilogue");
  // Switched off first, so finding it active later proves that the tap turned it on.
  overlay.SetActive(false);
  level.gameManager->GamePlay_dilogue = overlay;
  level.inGame->TapToStart();
  EXPECT_TRUE(level.player->startGame);
  EXPECT_EQ(level.player->myPCS, PlayerManager::PlayerControllerState::Movement);
  EXPECT_TRUE(level.inGame->playingPanel->ActiveSelf());
  EXPECT_TRUE(overlay.ActiveSelf());
}

// The overlay is optional: with none assigned, the tap must still open the playing panel and log
// no error.
TEST_F(InGameTest, WithoutTheFlowsOverlayTheTapStillStartsTheRun) {
  level.inGame->TapToStart();
  EXPECT_TRUE(level.inGame->playingPanel->ActiveSelf());
  for (const LogLine& line : level.engine.GetLog().Lines())
    EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

struct BarCase {
  const char* name;
  float frame;  // seconds
  int partners;
  float fill;  // the crowd bar after the frame, from empty
};

// InGameTest already brings in the gtest base class, so the parameter comes through
// WithParamInterface; TestWithParam would add that base a second time.
class CrowdBarTest : public InGameTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(CrowdBarTest, TheCrowdBarClosesInByTenTimesTheFrame) {
  level.inGame->TapToStart();
  level.Hold();
  // The bar aims at partners / 20, so 10 partners give a target of 0.5.
  level.gm->partnersCount = GetParam().partners;  // of 20
  // One single step, because the length of the frame decides how much of the gap is closed: 10 *
  // 0.01 = 0.1 of 0.5 gives 0.05.
  level.engine.Step(GetParam().frame);
  EXPECT_NEAR(level.inGame->levelFillImg->FillAmount(), GetParam().fill, 1e-4f);
  EXPECT_EQ(level.inGame->partnersTxt->text, std::to_string(GetParam().partners));
}

// At 0.1 s the fraction reaches 1 and the bar lands on its target. At 0.25 s it would be 2.5 and
// overshoot to 1.25, so it has to stop at 1. 30 of 20 partners would be 1.5 and is held at a full
// bar.
INSTANTIATE_TEST_SUITE_P(Frames, CrowdBarTest,
                         ::testing::Values(BarCase{"ShortFrameMovesATenth", 0.01f, 10, 0.05f},
                                           BarCase{"LongFrameSnaps", 0.1f, 10, 0.5f},
                                           BarCase{"LongerFrameSnapsToo", 0.25f, 10, 0.5f},
                                           BarCase{"MoreThanTheTotalIsAFullBar", 0.1f, 30, 1.0f}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(InGameTest, TheHealthBarsShowWhatIsLeft) {
  level.player->myHealth = level.player->totalGainedHealth * 0.25f;
  level.inGame->PlayerHealthHandler();
  EXPECT_FLOAT_EQ(level.inGame->playerHealthBar->FillAmount(), 0.25f);
  // A last hit can take the health below zero; the bar must then read exactly 0.
  level.boss->myHealth = -0.2f;
  level.inGame->BossHealthHandler();
  EXPECT_EQ(level.inGame->bossHealthBar->FillAmount(), 0) << "never below empty";
}

TEST_F(InGameTest, TheRainbowFlashFadesOutOverOneSecond) {
  Image& flash = *level.inGame->flashImg;
  flash.color = Color(1, 1, 1, 0.8f);
  level.inGame->RaindowPowerUp();
  EXPECT_TRUE(flash.Enabled());
  // Slightly more than the one-second fade, so its last frame has run. The comparison is exact:
  // the alpha must end on 0, with the white unchanged.
  level.Seconds(1.05f);
  EXPECT_EQ(flash.color, Color(1, 1, 1, 0));
}

TEST_F(InGameTest, TheSecondHintHidesWithItsText) {
  level.inGame->Deactivate_HelpingHand_II();
  EXPECT_FALSE(level.inGame->handImgII->Object().ActiveSelf());
  EXPECT_FALSE(level.inGame->taptap->Object().ActiveSelf());
}

}  // namespace
}  // namespace thumparo::testing
