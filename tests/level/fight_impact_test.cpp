// The blows' impact on the tiny level: the hit-stop's length, the flash and the damage number of
// a landed blow, the final blow's slow motion and the camera's punch-in, and a whole fight that
// comes out the same, to the frame of game time, with the effects as without them.
#include "level/fight_impact.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tiny_level.h"

namespace thumparo::testing {
namespace {

using PlayerState = PlayerManager::PlayerAnimationState;

constexpr double kFrame = 1.0 / 60.0;
constexpr float kReaction = 0.2f;  // game seconds from an open turn to the tap

// The tiny level at the fight (as the stop point, the finish and the camera leave it), with or
// without the impact, and a player who taps whenever a tap can start an attack.
class ImpactFight {
 public:
  explicit ImpactFight(bool withImpact) {
    level.Start();
    if (withImpact) {
      impact = level.engine.CreateObject("FightImpact").AddComponent<FightImpact>();
      lens = level.engine.FindObject("Main Camera")->GetComponent<Camera>();
      impact->lens = lens;
      lens->fieldOfView = 50;
    }
    level.player->myPCS = PlayerManager::PlayerControllerState::Stationary;
    level.player->myPAS = PlayerState::ToAttack;
    level.player->GetTransform().SetPosition(Vec3(0, 0, 103));
    level.boss->myActionState = Boss::ActionState::Fighting;
    level.boss->currentAnimationState = Boss::AnimationState::ToAttack;
    level.inGame->FightingStage();
  }

  Time& GetTime() { return level.engine.GetTime(); }

  void Tap() {
    level.Pointer().Press(Vec2(540, 900));
    level.Pointer().Release(Vec2(540, 900));
  }

  // One frame; with `tapping`, taps once the turn has stood open for the reaction time.
  void Frame(bool tapping = true) {
    const bool open = level.controller->punchNow && level.boss->punchNow &&
                      level.player->myPAS != PlayerState::Dead &&
                      level.player->myPAS != PlayerState::Win;
    if (!open) openSince = -1;
    if (tapping && open) {
      if (openSince < 0) openSince = GetTime().time;
      if (GetTime().time - openSince + 1e-9 >= kReaction) {
        Tap();
        openSince = -1;
      }
    }
    level.Frames(1);
  }

  // Frames until `done` holds (at most `limit`); the count run.
  template <class Done>
  int RunUntil(Done done, int limit = 60 * 60) {
    int frames = 0;
    while (!done() && frames < limit) {
      Frame();
      ++frames;
    }
    return frames;
  }

  TinyLevel level;
  Ref<FightImpact> impact;
  Ref<Camera> lens;
  double openSince = -1;
};

// What the fight's rules make of it: each hit as its game time and the healths it leaves, and
// where the beaten boss is sent.
struct Hit {
  double at;
  float bossHealth;
  float playerHealth;
  bool operator==(const Hit&) const = default;
};

struct FightRecord {
  std::vector<Hit> hits;
  PlayerState lastAttack = PlayerState::Idle;
  Vec3 landing{0, 0, 0};
  int frames = 0;
};

FightRecord Fight(bool withImpact, float bossHealth) {
  ImpactFight fight(withImpact);
  fight.level.boss->myHealth = bossHealth;
  FightRecord record;
  float boss = fight.level.boss->myHealth;
  float player = fight.level.player->myHealth;
  for (; record.frames < 60 * 60 && !fight.level.boss->activateRagDoll; ++record.frames) {
    const bool turn = fight.level.controller->punchNow;
    fight.Frame();
    if (turn && !fight.level.controller->punchNow) record.lastAttack = fight.level.player->myPAS;
    const Boss& b = *fight.level.boss;
    const PlayerManager& p = *fight.level.player;
    if (b.myHealth < boss || p.myHealth < player)
      record.hits.push_back({fight.GetTime().time, b.myHealth, p.myHealth});
    boss = b.myHealth;
    player = p.myHealth;
  }
  record.landing = fight.level.boss->endPos;
  return record;
}

struct EndCase {
  const char* name;
  float bossHealth;
  PlayerState finalBlow;
};

class SameFightTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(SameFightTest, TheEffectsChangeNoHitNoHealthAndNoGameTime) {
  const FightRecord plain = Fight(false, GetParam().bossHealth);
  const FightRecord impact = Fight(true, GetParam().bossHealth);
  ASSERT_GE(plain.hits.size(), 5u) << "a fight of both sides' blows";
  ASSERT_LE(plain.hits.back().bossHealth, 0) << "the boss is beaten";
  EXPECT_EQ(plain.lastAttack, GetParam().finalBlow);
  EXPECT_EQ(impact.hits, plain.hits);
  EXPECT_EQ(impact.landing, plain.landing);
  // Only frames are added: three for each hit, and three for each quarter-speed frame of the
  // final blow's slow stretch.
  const int slowFrames = static_cast<int>(FightImpact::kSlowSeconds * 60 + 0.5f);
  EXPECT_EQ(impact.frames - plain.frames,
            3 * static_cast<int>(plain.hits.size() - 1) + 3 * slowFrames);
}

// The boss's 3.46 health at 0.4 a blow ends on a punch; at 3.4 the last blow is the kick.
INSTANTIATE_TEST_SUITE_P(Ends, SameFightTest,
                         ::testing::Values(EndCase{"OnAPunch", 3.46f, PlayerState::Attack_right},
                                           EndCase{"OnTheKick", 3.4f, PlayerState::Attack_Kick}),
                         [](const auto& p) { return std::string(p.param.name); });

struct BlowCase {
  const char* name;
  bool onTheBoss;  // the player's punch lands on the boss; else the boss's on the player
  const char* number;
};

class LandedBlowTest : public ::testing::TestWithParam<BlowCase> {
 protected:
  // Runs the fight until the blow lands; the frame it lands on has been run.
  void LandTheBlow() {
    if (GetParam().onTheBoss) {
      fight.RunUntil([&] { return fight.level.boss->myHealth < bossHealth; });
    } else {
      // The boss attacks at 2 s if the player leaves the turn open.
      while (fight.level.player->myHealth >= playerHealth) fight.Frame(false);
    }
    ASSERT_TRUE(fight.impact->Holding());
  }

  Renderer& HitBody() {
    return GetParam().onTheBoss ? static_cast<Renderer&>(*fight.level.boss->skmr)
                                : static_cast<Renderer&>(*fight.level.player->skmr);
  }

  ImpactFight fight{true};
  float bossHealth = fight.level.boss->myHealth;
  float playerHealth = fight.level.player->myHealth;
};

TEST_P(LandedBlowTest, HoldsGameTimeForTheHitStopThenRunsOn) {
  LandTheBlow();
  const double landedAt = fight.GetTime().time;
  int held = 0;
  while (fight.impact->Holding() && held < 60) {
    fight.Frame(false);
    EXPECT_EQ(fight.GetTime().time, landedAt) << "held frame " << held;
    ++held;
  }
  EXPECT_EQ(held, static_cast<int>(FightImpact::kHitStopSeconds * 60 + 0.5f));
  fight.Frame(false);
  EXPECT_FLOAT_EQ(fight.GetTime().frameTime, static_cast<float>(kFrame));
  EXPECT_NEAR(fight.GetTime().time - landedAt, kFrame, 1e-9);
}

TEST_P(LandedBlowTest, FlashesTheHitFigureAndRaisesItsDamageBeforeIt) {
  LandTheBlow();
  Renderer& body = HitBody();
  EXPECT_EQ(body.flash, 1);
  const std::vector<ShownNumber> first = ShownNumbers(*fight.impact);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].text, GetParam().number);
  const Vec3 feet = body.GetTransform().Position();
  EXPECT_GT(first[0].at.y, feet.y + 1) << "at the chest, not the feet";
  EXPECT_NEAR(first[0].at.x, feet.x, 1e-3f);
  EXPECT_EQ(first[0].alpha, 1);

  // Through the hold the flash fades on real time; the number climbs and then fades.
  fight.level.Frames(6);
  EXPECT_GT(body.flash, 0);
  EXPECT_LT(body.flash, 1);
  fight.level.Frames(30);
  EXPECT_EQ(body.flash, 0);
  const std::vector<ShownNumber> later = ShownNumbers(*fight.impact);
  ASSERT_EQ(later.size(), 1u);
  EXPECT_GT(later[0].at.y, first[0].at.y);
  EXPECT_LT(later[0].alpha, 1);
  EXPECT_GT(later[0].alpha, 0);
  fight.level.Seconds(FightImpact::kNumberSeconds);
  EXPECT_TRUE(ShownNumbers(*fight.impact).empty()) << "gone once it has faded";
}

// The player's blows do 0.4, the boss's 0.5: shown in hundredths.
INSTANTIATE_TEST_SUITE_P(Sides, LandedBlowTest,
                         ::testing::Values(BlowCase{"OnTheBoss", true, "40"},
                                           BlowCase{"OnThePlayer", false, "50"}),
                         [](const auto& p) { return std::string(p.param.name); });

class FinalBlowTest : public ::testing::Test {
 protected:
  // The boss one blow from the end; the player taps and the final punch is on its way.
  void SetUp() override {
    fight.level.boss->myHealth = 0.3f;
    fight.RunUntil([&] { return !fight.level.controller->punchNow; });
  }

  ImpactFight fight{true};
};

TEST_F(FinalBlowTest, PlaysItsLastStretchSlowUntilTheBossTakesOff) {
  const double tappedAt = fight.GetTime().time;
  int slowFrames = 0;
  float narrowest = fight.lens->fieldOfView;
  while (!fight.level.boss->activateRagDoll && slowFrames < 600) {
    fight.Frame(false);
    if (fight.GetTime().frameTime > 0 && fight.GetTime().frameTime < kFrame * 0.5) {
      if (slowFrames == 0) {
        EXPECT_NEAR(fight.GetTime().time - tappedAt, 0.8 - FightImpact::kSlowSeconds, kFrame / 2)
            << "the slow stretch ends the blow";
      }
      ++slowFrames;
    }
    narrowest = std::min(narrowest, fight.lens->fieldOfView);
  }
  ASSERT_TRUE(fight.level.boss->activateRagDoll) << "the boss took off";
  EXPECT_EQ(slowFrames, static_cast<int>(FightImpact::kSlowSeconds * 240 + 0.5f));
  EXPECT_NEAR(fight.GetTime().time - tappedAt, 0.8, 1e-6) << "the blow landed on its game time";
  EXPECT_FALSE(fight.impact->Slow()) << "over as the boss takes off";
  EXPECT_NEAR(narrowest, 50 * FightImpact::kPunchIn, 0.5f) << "the camera punched in";

  // After the hit-stop the flight runs at full speed.
  fight.level.Frames(4);
  EXPECT_FLOAT_EQ(fight.GetTime().frameTime, static_cast<float>(kFrame));
}

TEST_F(FinalBlowTest, ThePunchInGoesBackToTheFightView) {
  fight.RunUntil([&] { return fight.level.boss->activateRagDoll; });
  const float punchedIn = fight.lens->fieldOfView;
  ASSERT_LT(punchedIn, 45);
  fight.level.Seconds(FightImpact::kPunchOutSeconds / 2);
  EXPECT_GT(fight.lens->fieldOfView, punchedIn) << "on its way back";
  EXPECT_LT(fight.lens->fieldOfView, 50);
  fight.level.Seconds(FightImpact::kPunchOutSeconds / 2 + 0.1f);
  EXPECT_EQ(fight.lens->fieldOfView, 50);
}

TEST_F(FinalBlowTest, LeavingMidEffectGivesTheTimeAndTheLensBack) {
  fight.RunUntil([&] { return fight.impact->Slow(); });
  fight.level.Frames(20);
  ASSERT_LT(fight.GetTime().effectScale, 1);
  ASSERT_LT(fight.lens->fieldOfView, 50);
  fight.level.engine.Destroy(fight.impact->Object());
  fight.level.Frames(1);
  EXPECT_EQ(fight.GetTime().effectScale, 1);
  EXPECT_EQ(fight.lens->fieldOfView, 50);
}

TEST(FightPauseTest, ThePauseAndTheHitStopNeverUndoEachOther) {
  ImpactFight fight(true);
  fight.RunUntil([&] { return fight.impact->Holding(); });
  // Paused mid-hold: the hold ends on real time, the pause keeps the game still.
  fight.GetTime().timeScale = 0;
  fight.level.Frames(10);
  EXPECT_FALSE(fight.impact->Holding());
  EXPECT_EQ(fight.GetTime().frameTime, 0);
  EXPECT_EQ(fight.GetTime().timeScale, 0) << "the hold gave back only its own scale";
  fight.GetTime().timeScale = 1;
  fight.level.Frames(1);
  EXPECT_FLOAT_EQ(fight.GetTime().frameTime, static_cast<float>(kFrame));
}

}  // namespace
}  // namespace thumparo::testing
