// Growth, shrink, colour and crown of the player, driven through crowd contacts on a tiny level.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tiny_level.h"

namespace thumparo::testing {
namespace {

// Drives the player through contacts and hits on a small level, then checks the size, health,
// counts, colours, crown and power-up that result. Most tests write a starting state straight into
// the level's public fields, cause one contact with Touch and let a set number of frames pass
// before looking. Frames run at 60 a second, so frame counts stand for times: six frames are the
// tenth of a second that a colour flash lasts. The parameterised suites feed rows of a case struct
// through one test body. GoogleTest builds a new fixture, and so a new level, for each test, which
// keeps the overwritten fields from leaking into the next.
bool SameVec(Vec3 a, Vec3 b) {
  return glm::length(a - b) < 1e-5f;
}

class PlayerGrowthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    level.Start();
    // Must follow Start. Some tests put lava or a gate at the player's own z and let time pass, so
    // they need the player to stay there; at the normal forward speed of 25, the 1.1 seconds on
    // lava would carry it some 27 units on.
    level.Hold();
  }

  // Touches a crowd member placed right where the player stands.
  Enemy& Touch(const std::string& color) {
    Enemy& member = level.AddMember(color, level.player->GetTransform().Position() + Vec3(0, 1, 0));
    // Three frames are enough for the contact to register, yet only half of a flash, so a caller
    // can still find the flash running afterwards.
    level.Frames(3);
    // The reference stays usable after the contact, because a touched member is deactivated rather
    // than destroyed.
    return member;
  }

  // The rainbow power-up as the heads-up display holds it, with a full meter to drain.
  void Rainbow(bool on) {
    // Flag and meter go together: the rainbow ends once the meter is empty, so the flag alone
    // would not hold. The meter drains 0.2 a second, which gives a full one five seconds, far more
    // than a touch takes.
    level.inGame->powerUpFilled = on;
    level.inGame->powerUpFill->SetFillAmount(on ? 1.0f : 0.0f);
  }

  TinyLevel level;
};

// Rows fill these fields by position. Neighbours of the same type, such as the two counts, can be
// swapped without a compile error.
struct CrowdCase {
  const char* name;
  const char* memberColor;
  bool rainbow;
  int countBefore;
  int countAfter;
  float sizeAfter;
  const char* sprite;
  bool notSameColorLogged;
  const char* sound;
};

class CrowdRuleTest : public PlayerGrowthTest, public ::testing::WithParamInterface<CrowdCase> {};

TEST_P(CrowdRuleTest, CountsSizeSpriteAndTheMemberGone) {
  const CrowdCase& c = GetParam();
  // The drawn scale and mySize are separate values that must agree, so both are set here and both
  // are checked after the touch. Starting at 1.5 leaves room for a whole step either way.
  level.player->GetTransform().SetLocalScale(Vec3(1.5f));
  level.player->mySize = Vec3(1.5f);
  level.gm->partnersCount = c.countBefore;
  level.gm->partnersPowerUpCount = c.countBefore;
  Rainbow(c.rainbow);
  // Sounds are compared as a difference, since the level may have played some before this point.
  const int soundBefore = level.PlaysOf(c.sound);
  // Emptied so that a "notsamecolor" line found below can only come from this touch.
  level.engine.GetLog().Clear();

  Enemy& member = Touch(c.memberColor);

  EXPECT_EQ(level.gm->partnersCount, c.countAfter);
  EXPECT_EQ(level.gm->partnersPowerUpCount, c.countAfter);
  EXPECT_NEAR(level.Size().x, c.sizeAfter, 1e-5f);
  EXPECT_NEAR(level.player->GetTransform().LocalScale().y, c.sizeAfter, 1e-5f);
  EXPECT_EQ(level.point->sprite->name, c.sprite);
  EXPECT_FALSE(member.Object().ActiveSelf());
  EXPECT_EQ(level.PlaysOf(c.sound), soundBefore + 1);
  EXPECT_EQ(level.engine.GetLog().Contains("notsamecolor"), c.notSameColorLogged);
}

// A normal step is 0.25 and a rainbow step 0.02, so from 1.5 the sizes become 1.75, 1.25 or 1.52.
// The highest count reached is 3, below the 5 that would start a rainbow and change the outcome. A
// wrong colour at count 0 still shrinks the player. Names may hold only letters, digits and
// underscores, and must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Members, CrowdRuleTest,
                         ::testing::Values(CrowdCase{"Matching", "Pink", false, 2, 3, 1.75f, "plus",
                                                     false, "collectingHuman"},
                                           CrowdCase{"Wrong", "Green", false, 2, 1, 1.25f, "minus",
                                                     true, "wrongColor"},
                                           CrowdCase{"WrongAtZeroKeepsTheCount", "Yellow", false, 0,
                                                     0, 1.25f, "minus", true, "wrongColor"},
                                           CrowdCase{"AnyColourInTheRainbow", "Green", true, 2, 3,
                                                     1.52f, "plus", false, "collectingHuman"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PlayerGrowthTest, MemberSlightlyOffTheColourNeverMatches) {
  // Placed 30 ahead, not with Touch, so that the colour can be changed before any contact takes
  // place.
  Enemy& member = level.AddMember("Pink", Vec3(0, 1, 30));
  level.Frames(1);
  member.myColor.r += 2e-5f;  // beyond the match tolerance
  level.player->GetTransform().SetPosition(Vec3(0, 0, 30));
  level.Frames(3);
  EXPECT_EQ(level.gm->partnersCount, 0);
  EXPECT_EQ(level.point->sprite->name, "minus");
}

TEST_F(PlayerGrowthTest, SizeStopsExactlyAtTheLimits) {
  // From size 1 the steps are 1.25, 1.5, 1.75 and 2, with no remainder to cut off.
  for (int i = 0; i < 4; ++i) Touch("Pink");
  EXPECT_TRUE(SameVec(level.Size(), Vec3(2)));
  const float fullHealth = level.player->myHealth;
  // Health is twice the length of the size vector: (2, 2, 2) has length sqrt(12), giving about
  // 6.93. At size 1 it is 2 * sqrt(3), about 3.46.
  EXPECT_NEAR(fullHealth, 2 * std::sqrt(12.0f), 1e-4f);

  Touch("Pink");  // the fifth only shows the plus sprite
  EXPECT_TRUE(SameVec(level.Size(), Vec3(2)));
  EXPECT_EQ(level.point->sprite->name, "plus");
  EXPECT_EQ(level.gm->partnersCount, 5);

  // Four touches bring the size from 2 to 1 and the last two must change nothing. This relies on
  // the fifth pink not having started the rainbow, in which green would make the player grow.
  for (int i = 0; i < 6; ++i) Touch("Green");
  EXPECT_TRUE(SameVec(level.Size(), Vec3(1)));
  EXPECT_NEAR(level.player->myHealth, 2 * std::sqrt(3.0f), 1e-4f);
}

struct OffGridCase {
  const char* name;
  float sizeBefore;
  bool rainbow;
  const char* memberColor;
  float sizeAfter;
};

class OffGridSizeTest : public PlayerGrowthTest,
                        public ::testing::WithParamInterface<OffGridCase> {};

// Rainbow steps of 0.02 leave the size off the grid of the normal step; the limits hold anyway.
TEST_P(OffGridSizeTest, SizeStaysWithinItsLimits) {
  const OffGridCase& c = GetParam();
  level.player->mySize = Vec3(c.sizeBefore);
  level.player->GetTransform().SetLocalScale(Vec3(c.sizeBefore));
  Rainbow(c.rainbow);
  Touch(c.memberColor);
  EXPECT_TRUE(SameVec(level.Size(), Vec3(c.sizeAfter))) << level.Size().x;
  EXPECT_NEAR(level.player->GetTransform().LocalScale().x, c.sizeAfter, 1e-5f);
  // The setup writes mySize without updating myHealth, so health can be compared only where the
  // touch changed the size.
  if (c.sizeAfter != c.sizeBefore) {
    EXPECT_NEAR(level.player->myHealth, 2 * std::sqrt(3.0f) * c.sizeAfter, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, OffGridSizeTest,
    ::testing::Values(OffGridCase{"ShrinkStopsOnTheLowerSize", 1.02f, false, "Green", 1.0f},
                      OffGridCase{"NoShrinkBelowTheLowerSize", 0.9f, false, "Green", 0.9f},
                      OffGridCase{"GrowthStopsOnTheUpperSize", 1.9f, false, "Pink", 2.0f},
                      OffGridCase{"RainbowGrowthStopsOnTheUpperSize", 1.99f, true, "Green", 2.0f},
                      OffGridCase{"NoGrowthAboveTheUpperSize", 2.01f, false, "Pink", 2.01f}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PlayerGrowthTest, ThePowerUpCountNeverGoesBelowZero) {
  // The rainbow's end set the power-up count back to 0; the crowd count stays.
  level.gm->partnersCount = 3;
  level.gm->partnersPowerUpCount = 0;
  Touch("Green");
  EXPECT_EQ(level.gm->partnersCount, 2);
  EXPECT_EQ(level.gm->partnersPowerUpCount, 0);

  // Lava is a second way to lose members. Each tick takes one, so the crowd goes from 2 to 0 while
  // the power-up count has to stay at 0.
  level.AddLava(level.player->GetTransform().Position().z, 6);
  level.Seconds(1.1f);  // two lava ticks
  EXPECT_EQ(level.gm->partnersCount, 0);
  EXPECT_EQ(level.gm->partnersPowerUpCount, 0);
}

TEST_F(PlayerGrowthTest, CrownFollowsTheCountAtEachSizeChange) {
  EXPECT_FALSE(level.crown->Object().ActiveSelf());
  // The sizes here run 1.25, 1.5, 1.75 and back to 1.5. No touch meets a limit, so each one is a
  // real size change and updates the crown.
  Touch("Pink");
  Touch("Pink");
  EXPECT_FALSE(level.crown->Object().ActiveSelf());
  Touch("Pink");  // three collected: the crown goes on
  EXPECT_TRUE(level.crown->Object().ActiveSelf());
  Touch("Green");  // back to two
  EXPECT_FALSE(level.crown->Object().ActiveSelf());
}

TEST_F(PlayerGrowthTest, GrowthFlashesTheShadowAndShrinkDarkensForATenthOfASecond) {
  const Color shadow = level.player->pinkMat->GetColor(kShadowColor);
  Touch("Pink");
  // The flash is written to the renderer's own material, not to the shared pinkMat, which is why
  // the two are checked separately.
  const MaterialRef body = level.player->skmr->Material();
  // The flash is still on or just over after the three frames of the touch.
  level.Frames(6);
  EXPECT_EQ(body->GetColor(kShadowColor), shadow);
  EXPECT_EQ(body->Color(), kPink);

  // Added without Touch so that the look comes after two frames, inside the six of the dark flash.
  // The eight frames that follow carry it past the end.
  level.AddMember("Green", level.player->GetTransform().Position() + Vec3(0, 1, 0));
  level.Frames(2);
  EXPECT_EQ(body->Color(), level.player->darkPink);
  level.Frames(8);
  EXPECT_EQ(body->Color(), kPink);
  EXPECT_EQ(level.player->pinkMat->Color(), kPink) << "the shared material stays untouched";
}

TEST_F(PlayerGrowthTest, ReachingThePowerUpTargetStartsTheRainbowOnce) {
  for (int i = 0; i < 4; ++i) Touch("Pink");  // size 2: the fifth cannot start anything
  EXPECT_FALSE(level.inGame->powerUpFilled);
  Touch("Pink");
  EXPECT_EQ(level.gm->partnersPowerUpCount, 5);
  EXPECT_FALSE(level.inGame->powerUpFilled) << "at the upper size the power-up test is skipped";

  // Back below the upper size, since both conditions must hold: a count of 5 and a size under 2.
  // The crowd count runs on past 5 here and plays no part.
  level.player->mySize = Vec3(1);
  level.gm->partnersPowerUpCount = 3;
  Touch("Pink");  // 4
  EXPECT_FALSE(level.inGame->powerUpFilled);
  Touch("Pink");  // 5, below the upper size: the power-up starts
  EXPECT_TRUE(level.inGame->powerUpFilled);
  EXPECT_THAT(level.player->skmr->SharedMaterial()->Name(), ::testing::StartsWith("Rainbow"));
  EXPECT_TRUE(level.player->speedEffect->IsPlaying());
  EXPECT_EQ(level.controller->forwardSpeed, 30);
  EXPECT_EQ(level.engine.GetRender().SkyMaterial(), level.gm->skybox_MultColor);
}

TEST_F(PlayerGrowthTest, PowerUpEndsWhenTheMeterHasDrained) {
  level.gm->partnersPowerUpCount = 4;
  level.inGame->powerUpFill->SetFillAmount(0.8f);  // where 4 of 5 holds it
  Touch("Pink");
  ASSERT_TRUE(level.inGame->powerUpFilled);
  // Picked up while the rainbow sky is showing, to compare with the sky that returns at the end.
  const MaterialRef chosenSky = level.gm->skyboxs[static_cast<size_t>(level.gm->randomSkybox)];
  // With the touch's 0.05 seconds this makes 3.75, just short of the four the meter lasts; the
  // next half second passes the end.
  level.Seconds(3.7f);
  EXPECT_TRUE(level.inGame->powerUpFilled);
  level.Seconds(0.5f);  // 0.8 of a meter drains in four seconds
  EXPECT_FALSE(level.inGame->powerUpFilled);
  EXPECT_EQ(level.gm->partnersPowerUpCount, 0);
  EXPECT_THAT(level.player->skmr->SharedMaterial()->Name(), ::testing::StartsWith("Pink"));
  EXPECT_EQ(level.player->skmr->Material()->Color(), level.player->myColor);
  EXPECT_FALSE(level.player->speedEffect->IsPlaying());
  EXPECT_EQ(level.controller->forwardSpeed, 25);
  EXPECT_EQ(level.engine.GetRender().SkyMaterial(), chosenSky);
}

TEST_F(PlayerGrowthTest, TheRainbowLooksItsOwnWhileItRunsAndThePlayersColoursComeBackAfter) {
  const MaterialRef rainbow = level.player->raindowMat;
  level.gm->partnersPowerUpCount = 4;
  level.inGame->powerUpFill->SetFillAmount(0.4f);  // two seconds of rainbow
  Touch("Pink");  // the fifth starts the rainbow, with a growth flash
  ASSERT_TRUE(level.inGame->powerUpFilled);
  // Fetches the material anew on each call, because the start and end of the rainbow swap the one
  // the renderer uses.
  const auto expectRainbow = [&](const char* after) {
    const MaterialRef body = level.player->skmr->Material();
    EXPECT_EQ(body->Color(), rainbow->Color()) << after;
    EXPECT_EQ(body->GetColor(kShadowColor), rainbow->GetColor(kShadowColor)) << after;
  };
  level.Frames(10);
  expectRainbow("the growth flash that started it");

  // Turning the player green makes the later checks tell its current colour from the pink it
  // started with.
  level.AddGate("Green", level.player->GetTransform().Position().z);  // the colour to match
  level.Frames(3);
  Touch("Yellow");  // counts in the rainbow: another growth flash
  level.Frames(10);
  expectRainbow("a growth flash");
  // Called directly because a crowd member of any colour counts as a match in the rainbow and
  // could not cause a shrink.
  level.player->DecreaseTheSize();  // as a wall does: the dark flash
  EXPECT_EQ(level.player->skmr->Material()->Color(), level.player->darkGreen);
  level.Frames(10);
  expectRainbow("a shrink flash");

  // About 0.65 seconds of the two have gone by in frames, so this runs well past the end.
  level.Seconds(2.2f);
  ASSERT_FALSE(level.inGame->powerUpFilled);
  const MaterialRef body = level.player->skmr->Material();
  EXPECT_EQ(body->Color(), kGreen);
  EXPECT_EQ(body->GetColor(kShadowColor), level.player->greenMat->GetColor(kShadowColor))
      << "green's own shadow, not pink's";
  Touch("Green");  // a flash after the rainbow ends on the player's own colours too
  level.Frames(10);
  EXPECT_EQ(body->Color(), kGreen);
  EXPECT_EQ(body->GetColor(kShadowColor), level.player->greenMat->GetColor(kShadowColor));
}

struct HitCase {
  int bossCount;
  const char* effect;
};

class BossHitTest : public PlayerGrowthTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(BossHitTest, PlaysTheEffectOfTheBossAttack) {
  level.boss->count = GetParam().bossCount;
  level.player->TakingDamage();
  // Compares playing with the name match for all three effects, so the expected one must play and
  // the other two must stay silent.
  for (const auto& effect : {level.player->rightPunchEffect, level.player->leftPunchEffect,
                             level.player->kickPunchEffect})
    EXPECT_EQ(effect->IsPlaying(), effect->Object().Name() == GetParam().effect)
        << effect->Object().Name();
  EXPECT_EQ(level.player->myPAS, PlayerManager::PlayerAnimationState::Hurt);
  EXPECT_TRUE(level.boss->punchNow);
}

// Only 3 and 2 select a punch; 4 and 0 stand for the remaining counts, which fall to the kick.
INSTANTIATE_TEST_SUITE_P(Counts, BossHitTest,
                         ::testing::Values(HitCase{3, "RightPunch"}, HitCase{2, "LeftPunch"},
                                           HitCase{4, "KickPunch"}, HitCase{0, "KickPunch"}));

TEST_F(PlayerGrowthTest, HitLeavingExactlyNoHealthKillsThePlayer) {
  // One hit uses up the whole 0.5, so health lands on zero and not below it, and that boundary
  // already counts as death.
  level.player->myHealth = 0.5f;
  level.player->TakingDamage();
  EXPECT_EQ(level.player->myPAS, PlayerManager::PlayerAnimationState::Dead);
  EXPECT_EQ(level.boss->currentAnimationState, Boss::AnimationState::Win);
  // No longer kinematic, the crown's body is handed over to the physics.
  EXPECT_FALSE(level.crown->rb->isKinematic);
  // An outcome of -1 marks a lost level, where a win gives 1.
  EXPECT_EQ(level.uiManager->Outcome(), -1);
}

}  // namespace
}  // namespace thumparo::testing
