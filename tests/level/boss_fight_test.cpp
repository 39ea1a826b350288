// The boss's side of the fight on the tiny level: its attack timer and turn flag, the hits of
// both sides landing later, the kick rule, death at exactly no health, the end of a won fight
// and the flight onto the ladder.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tiny_level.h"

namespace thumparo::testing {
namespace {

using BossState = Boss::AnimationState;
using PlayerState = PlayerManager::PlayerAnimationState;

// Events are noticed at the end of a frame, so the timing checks allow one and a half frames, 25
// ms.
constexpr double kFrame = 1.0 / 60.0;

// The fight as the stop point, the finish and the camera leave it: the player at the fight
// spot, the boss fighting, both turn flags open.
class BossFightTest : public ::testing::Test {
 protected:
  // Sets the state of the fight directly instead of playing the run up to it. The opening time is
  // read last, so that Now() counts from the finished set-up and not from the level's start.
  void SetUp() override {
    level.Start();
    level.player->myPCS = PlayerManager::PlayerControllerState::Stationary;
    level.player->myPAS = PlayerState::ToAttack;
    level.player->GetTransform().SetPosition(Vec3(0, 0, 103));
    level.boss->myActionState = Boss::ActionState::Fighting;
    level.boss->currentAnimationState = BossState::ToAttack;
    level.inGame->FightingStage();
    opened = level.engine.GetTime().time;
  }

  double Now() { return level.engine.GetTime().time - opened; }

  // No frame runs between press and release, so the whole tap is made before the next frame.
  void Tap() {
    level.Pointer().Press(Vec2(540, 900));
    level.Pointer().Release(Vec2(540, 900));
  }

  // `at` counts seconds from the opening of the fight; `state` is what the boss shows at the end
  // of the frame in which its turn flag closed.
  struct Moment {
    double at;
    BossState state;
  };
  // Runs until `until` seconds into the fight, tapping at `tapAt` (if not negative); notes when
  // each boss attack starts and when each fighter's health drops.
  void RunUntil(double until, double tapAt = -1) {
    // The last seen values are taken afresh on each call, so health or flags a test changes
    // between two calls are not recorded as hits or attacks.
    bool bossTurn = level.boss->punchNow;
    float playerHealth = level.player->myHealth;
    float bossHealth = level.boss->myHealth;
    // `until` is a point in the fight, not a length: RunUntil(1.6) followed by RunUntil(2.2) runs
    // 0.6 s more. The small slack keeps rounding in the summed frame times from adding a frame.
    while (Now() < until - 1e-6) {
      // The tap goes in before the frame that should see it, and resetting `tapAt` makes it happen
      // once per call.
      if (tapAt >= 0 && Now() >= tapAt - 1e-6) {
        Tap();
        tapAt = -1;
      }
      level.Frames(1);
      // An attack is recognized by the turn flag going from open to closed across one frame, not
      // by the animation, which can stay the same.
      if (bossTurn && !level.boss->punchNow)
        attacks.push_back({Now(), level.boss->currentAnimationState});
      if (level.player->myHealth < playerHealth) playerHits.push_back(Now());
      if (level.boss->myHealth < bossHealth) bossHits.push_back(Now());
      bossTurn = level.boss->punchNow;
      playerHealth = level.player->myHealth;
      bossHealth = level.boss->myHealth;
    }
  }

  TinyLevel level;
  double opened = 0;
  std::vector<Moment> attacks;
  std::vector<double> playerHits;
  std::vector<double> bossHits;
};

TEST_F(BossFightTest, TheBossOpensWithALeftPunchAfterTwoSecondsThenAlternatesEveryFour) {
  // Attacks are due at about 2, 6 and 10 s, and the third lands near 10.7 s. Eleven seconds
  // therefore hold three landings and end well before a fourth attack at 14 s.
  RunUntil(11);
  ASSERT_EQ(attacks.size(), 3u);
  EXPECT_NEAR(attacks[0].at, 2.0, 1.5 * kFrame);
  // The check above allows a little either way; this one rules out an attack before the timer has
  // run out.
  EXPECT_GE(attacks[0].at, 2.0 - 1e-6);
  EXPECT_EQ(attacks[0].state, BossState::Attack_Left);
  EXPECT_EQ(attacks[1].state, BossState::Attack_right);
  EXPECT_EQ(attacks[2].state, BossState::Attack_Left);
  for (size_t i = 1; i < attacks.size(); ++i)
    EXPECT_GE(attacks[i].at - attacks[i - 1].at, 4.0 - 1e-6);
  // Each lands 0.7 s after it starts, and the boss's flag opens again.
  ASSERT_EQ(playerHits.size(), 3u);
  // The size check above must be an ASSERT, since this loop indexes both lists together.
  for (size_t i = 0; i < playerHits.size(); ++i)
    EXPECT_NEAR(playerHits[i] - attacks[i].at, 0.7, 1.5 * kFrame);
  EXPECT_TRUE(level.boss->punchNow);
  EXPECT_EQ(level.bossAnimator->TriggerCount("Attack_Left"), 2);
  EXPECT_EQ(level.bossAnimator->TriggerCount("Attack_Right"), 1);
}

TEST_F(BossFightTest, AnAttackInFlightHoldsTheOtherSideUntilItLands) {
  // The player punches at 1.5 s; the boss's timer runs out at 2 s while the punch is in flight.
  RunUntil(1.6, 1.5);
  // The punch from 1.5 s takes 0.8 s to land, so at 1.6 s the player's flag is still closed.
  EXPECT_FALSE(level.controller->punchNow);
  // 2.2 s lies between the end of the boss's timer at 2 s and the landing at 2.3 s, the stretch in
  // which the boss has to wait.
  RunUntil(2.2);
  EXPECT_TRUE(attacks.empty()) << "the boss waits for the player's hit";
  RunUntil(2.5);
  ASSERT_EQ(bossHits.size(), 1u);
  EXPECT_NEAR(bossHits[0], 2.3, 1.5 * kFrame);
  ASSERT_EQ(attacks.size(), 1u);
  EXPECT_NEAR(attacks[0].at, bossHits[0], 1.5 * kFrame) << "on the first frame both are open";
  // A tap while the boss's blow is in flight starts nothing.
  const PlayerState before = level.player->myPAS;
  // The boss's blow began near 2.3 s and lands near 3.0 s, so a tap at 2.55 s falls inside it. A
  // punch from that tap would not land before 3.35 s, so the unchanged player state is what shows
  // that nothing started.
  RunUntil(2.7, 2.55);
  EXPECT_EQ(level.player->myPAS, before);
  EXPECT_EQ(bossHits.size(), 1u);
}

// `landsAfter` is the delay in seconds from the tap to the drop in the boss's health.
struct LandingCase {
  float bossHealth;
  PlayerState attack;
  double landsAfter;
};

class PlayerBlowTest : public BossFightTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(PlayerBlowTest, LandsOnTheBossAfterItsDelay) {
  level.boss->myHealth = GetParam().bossHealth;
  // The tap at 0.5 s lands by 1.3 s at the latest and the run ends at 1.5 s, all before the boss's
  // first attack at 2 s could interfere.
  RunUntil(0.6, 0.5);
  EXPECT_EQ(level.player->myPAS, GetParam().attack);
  RunUntil(1.5);
  ASSERT_EQ(bossHits.size(), 1u);
  EXPECT_NEAR(bossHits[0] - 0.5, GetParam().landsAfter, 1.5 * kFrame);
  EXPECT_NEAR(level.boss->myHealth, GetParam().bossHealth - level.boss->damageRate, 1e-5f);
}

// Boss healths of 0.25 and 0.2 lie on either side of the change from punch to kick, and the kick
// lands 0.1 s sooner.
INSTANTIATE_TEST_SUITE_P(PunchAndKick, PlayerBlowTest,
                         ::testing::Values(LandingCase{3.0f, PlayerState::Attack_right, 0.8},
                                           LandingCase{0.25f, PlayerState::Attack_right, 0.8},
                                           LandingCase{0.2f, PlayerState::Attack_Kick, 0.7}));

// `count` is the boss's own counter as it stands after its first attack.
struct KickRuleCase {
  float healthAboveDamage;  // the player's health minus its damage rate
  BossState attack;
  int count;
};

class KickRuleTest : public BossFightTest, public ::testing::WithParamInterface<KickRuleCase> {};

TEST_P(KickRuleTest, APlayerNoStrongerThanOneHitDrawsTheKick) {
  // Building the health from the damage rate keeps the cases at the threshold whatever the rate
  // is. The run ends at 2.1 s, after the attack has started but before it lands at about 2.7 s.
  level.player->myHealth = level.player->damageRate + GetParam().healthAboveDamage;
  RunUntil(2.1);
  ASSERT_EQ(attacks.size(), 1u);
  EXPECT_EQ(attacks[0].state, GetParam().attack);
  EXPECT_EQ(level.boss->count, GetParam().count);
}

// Health equal to one hit already draws the kick; 0.01 more gives the usual opening punch.
INSTANTIATE_TEST_SUITE_P(Thresholds, KickRuleTest,
                         ::testing::Values(KickRuleCase{0.0f, BossState::Attack_Kick, 4},
                                           KickRuleCase{0.01f, BossState::Attack_Left, 3}));

TEST_F(BossFightTest, TheKickEndsThePlayerAndTheBossWinsWithNoMoreAttacks) {
  level.player->myHealth = level.player->damageRate;
  // The kick starts at 2 s, and running to 3 s leaves it time to land.
  RunUntil(3);
  // Health was set to exactly one hit, so the subtraction gives an exact zero.
  EXPECT_EQ(level.player->myHealth, 0);
  EXPECT_EQ(level.player->myPAS, PlayerState::Dead);
  EXPECT_EQ(level.uiManager->Outcome(), -1);
  EXPECT_TRUE(level.boss->StopFighting());
  // A fight still going would bring attacks near 6 and 10 s, so a count that stays at one shows
  // that the boss has stopped.
  RunUntil(12);
  EXPECT_EQ(attacks.size(), 1u);
  EXPECT_EQ(level.bossAnimator->TriggerCount("Win"), 1);
}

struct BossHitCase {
  int punchesCount;  // the player's, when its blow lands
  const char* effect;
};

class BossHitEffectTest : public BossFightTest,
                          public ::testing::WithParamInterface<BossHitCase> {};

TEST_P(BossHitEffectTest, AHitPlaysItsEffectTheSoundAndTheShake) {
  level.controller->PunchesCount = GetParam().punchesCount;
  // Closes the flag as a punch in flight does. Set-up leaves it open, so without this line the
  // last check would pass even if the hit did not give the turn back.
  level.controller->punchNow = false;
  // Calling the hit directly skips the punch delay, so effects and sound can be checked before
  // another frame runs.
  level.boss->TakingDamage();
  for (const auto& effect : {level.boss->punchEffect_Left, level.boss->punchEffect_Right,
                             level.boss->punchEffect_Middle})
    EXPECT_EQ(effect->IsPlaying(), effect->Object().Name() == GetParam().effect)
        << effect->Object().Name();
  EXPECT_EQ(level.PlaysOf("punching"), 1);
  level.Frames(1);
  EXPECT_TRUE(level.cameraFollow->cameraShake->Enabled());
  EXPECT_TRUE(level.controller->punchNow) << "the player's turn comes back";
}

INSTANTIATE_TEST_SUITE_P(Counts, BossHitEffectTest,
                         ::testing::Values(BossHitCase{1, "punchEffect_Left"},
                                           BossHitCase{0, "punchEffect_Right"},
                                           BossHitCase{3, "punchEffect_Middle"}));

TEST_F(BossFightTest, TwoHitsInARowFireHurtOnce) {
  // Enough health for both hits, since a deadly one would leave the boss in Dead instead of Hurt.
  level.boss->myHealth = 3;
  level.Frames(1);  // the fight's first frame fires "ToAttack"
  level.boss->TakingDamage();
  level.Frames(2);
  level.boss->TakingDamage();
  level.Frames(2);
  EXPECT_EQ(level.boss->currentAnimationState, BossState::Hurt);
  // The second hit finds the boss already in Hurt, and the trigger is not fired again for an
  // unchanged state.
  EXPECT_EQ(level.bossAnimator->TriggerCount("Hurt"), 1);
  EXPECT_EQ(level.bossAnimator->TriggerCount("ToAttack"), 1);
}

struct DeathCase {
  float healthAboveDamage;
  bool dies;
};

class BossDeathTest : public BossFightTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(BossDeathTest, AHitLeavingNoHealthEndsTheFight) {
  level.boss->myHealth = level.boss->damageRate + GetParam().healthAboveDamage;
  // No frame runs before the checks, so the outcome has to be settled inside this call.
  level.boss->TakingDamage();
  const bool dies = GetParam().dies;
  EXPECT_EQ(level.boss->currentAnimationState, dies ? BossState::Dead : BossState::Hurt);
  // A kinematic body is not moved by gravity; clearing the flag hands the crown to the physics.
  EXPECT_EQ(level.bossCrown->rb->isKinematic, !dies) << "the crown falls";
  EXPECT_EQ(level.player->myPAS, dies ? PlayerState::Win : PlayerState::ToAttack);
  EXPECT_EQ(level.boss->activateRagDoll, dies);
}

// Exactly nothing left is death, as is less than nothing; a remainder of 0.01 leaves the boss
// standing.
INSTANTIATE_TEST_SUITE_P(Thresholds, BossDeathTest,
                         ::testing::Values(DeathCase{0.0f, true}, DeathCase{-0.1f, true},
                                           DeathCase{0.01f, false}));

TEST_F(BossFightTest, AWonFightShowsTheLadderAndFliesTheBossOntoTheStepOfTheKickPower) {
  PointsGrade& ladder = *level.pointsGrade;
  // An ASSERT, because the third step is indexed below.
  ASSERT_EQ(ladder.allCubes.size(), 10u);
  level.boss->myHealth = level.boss->damageRate;
  level.boss->TakingDamage();
  // At once: the ladder, the end view, the confetti and the flight.
  EXPECT_EQ(level.player->myPCS, PlayerManager::PlayerControllerState::None);
  for (const Ref<PointCube>& step : ladder.allCubes)
    EXPECT_TRUE(step->Object().ActiveSelf()) << step->Object().Name();
  EXPECT_TRUE(ladder.wall->ActiveSelf());
  EXPECT_TRUE(ladder.wallCover->ActiveSelf());
  EXPECT_EQ(level.cameraFollow->speed, 75);
  EXPECT_TRUE(level.gm->leftSparyConfetti->IsPlaying());
  EXPECT_EQ(level.boss->endPos, ladder.allCubes[2]->GetTransform().Position());
  // 1.45 s and then 1.55 s close in on the 1.5 s delay from both sides.
  level.Seconds(1.45f);
  EXPECT_EQ(level.uiManager->Outcome(), 0) << "the level-complete panel comes after 1.5 s";
  level.Seconds(0.1f);
  EXPECT_EQ(level.uiManager->Outcome(), 1);
  level.Seconds(3);
  // Down on the third step: it and the steps passed lit, the boss's collider off, none beyond.
  EXPECT_LT(glm::distance(level.boss->GetTransform().Position(), level.boss->endPos), 0.5f);
  EXPECT_FALSE(level.boss->myCollider->Enabled());
  for (size_t i = 0; i < ladder.allCubes.size(); ++i) {
    const PointCube& step = *ladder.allCubes[i];
    EXPECT_EQ(step.mat->Color(), i <= 2 ? step.changeColor : step.myColor) << "step " << i;
  }
}

TEST_F(BossFightTest, TheFlightClosesTheSameShareOfTheWayEveryPhysicsStep) {
  level.boss->endPos = Vec3(0, 0, 150);
  level.boss->activateRagDoll = true;
  const float before = 150 - level.boss->GetTransform().Position().z;
  level.Seconds(1);  // 50 physics steps, each 0.02 of the way left
  const float after = 150 - level.boss->GetTransform().Position().z;
  // 0.98 to the 50th is about 0.364. One physics step more or fewer gives 0.357 or 0.372, well
  // inside the 0.03 allowed.
  EXPECT_NEAR(after / before, std::pow(0.98f, 50.0f), 0.03f);
}

TEST_F(BossFightTest, TheRagDollTakesOverAndTheFightStepsStop) {
  level.boss->RagDoll_On();
  EXPECT_TRUE(level.boss->ragDoll->ActiveSelf());
  EXPECT_FALSE(level.boss->boss->ActiveSelf());
  EXPECT_TRUE(level.boss->ragDollRB->isKinematic);
  // Read after the switch and compared exactly below: three seconds are longer than the two before
  // a first attack, yet the timer must not move at all.
  const float timer = level.boss->TimeLimit();
  level.Seconds(3);
  EXPECT_EQ(level.boss->TimeLimit(), timer);
  EXPECT_TRUE(attacks.empty());
}

struct SmallPlayerCase {
  float scaleX;
  bool adapts;
};

class SmallPlayerTest : public ::testing::TestWithParam<SmallPlayerCase> {};

TEST_P(SmallPlayerTest, APlayerNoWiderThanOnePointFourBringsTheBossCloserAndIsHitSofter) {
  TinyLevel level;
  level.Settle();
  // Starts away from 0.5, so that both a change and its absence can be seen.
  level.player->damageRate = 0.3f;
  level.player->GetTransform().SetLocalScale(Vec3(GetParam().scaleX, 1.5f, 1.5f));
  const Vec3 bossAt = level.boss->GetTransform().Position();
  const Vec3 view = level.cameraFollow->stationaryObj->EulerAngles();
  level.boss->SettingBossPositionByPlayerPosition();
  const bool adapts = GetParam().adapts;
  EXPECT_EQ(level.boss->GetTransform().Position(), adapts ? bossAt - Vec3(0, 0, 1) : bossAt);
  EXPECT_EQ(level.player->damageRate, adapts ? 0.5f : 0.3f);
  const Vec3 turned = level.cameraFollow->stationaryObj->EulerAngles();
  if (adapts) {
    EXPECT_NEAR(turned.x, 15, 1e-3f);
    // Angles are reported from 0 to 360, so a turn of -73 degrees reads as 287.
    EXPECT_NEAR(turned.y, 360 - 73, 1e-3f);
  } else {
    EXPECT_EQ(turned, view);
  }
}

// The limit itself counts as small: 1.4 adapts and 1.41 does not.
INSTANTIATE_TEST_SUITE_P(Widths, SmallPlayerTest,
                         ::testing::Values(SmallPlayerCase{1.4f, true},
                                           SmallPlayerCase{1.41f, false}));

TEST(BossLooksTest, TheBodyTakesOneOfTheColoursWithItsShadow) {
  for (const uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    TinyLevel level({.seed = seed});
    level.Settle();
    const Boss& boss = *level.boss;
    const MaterialRef& body = boss.skmr->Material();
    // The list's size means "not found", so the ASSERT below fails for a body colour outside the
    // list and keeps the next lookup in range.
    size_t index = boss.allColors.size();
    for (size_t i = 0; i < boss.allColors.size(); ++i)
      if (body->Color() == boss.allColors[i]) index = i;
    ASSERT_LT(index, boss.allColors.size()) << "seed " << seed;
    // The two colour lists run in parallel: one index gives a colour and its shadow. The shadow's
    // alpha is expected to be 1 whatever the list holds.
    const Color dark = boss.allDarkColors[index];
    EXPECT_EQ(body->GetColor(kShadowColor), Color(dark.r, dark.g, dark.b, 1));
  }
}

}  // namespace
}  // namespace thumparo::testing
