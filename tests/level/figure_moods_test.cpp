// The faces and springs the fighters' figures show as the run and the fight go: the runner grins
// and stretches as it grows, winces and squashes as it shrinks, and is back to neutral and at rest
// a moment later; a beaten fighter is dizzy for good and its winner grins for good.
#include <gtest/gtest.h>

#include "tiny_level.h"

namespace thumparo::testing {
namespace {

struct StepCase {
  const char* name;
  float sizeBefore;
  const char* memberColor;
  FigureMood mood;
  int stretchSign;  // of the spring just after the step: 0 when the size did not change
};

class RunnerStepTest : public ::testing::TestWithParam<StepCase> {
 protected:
  void SetUp() override {
    level.Start();
    level.Hold();
  }
  TinyLevel level;
};

TEST_P(RunnerStepTest, TheFaceAndTheSpringFollowTheStepAndSettle) {
  const StepCase& c = GetParam();
  PlayerManager& player = *level.player;
  player.GetTransform().SetLocalScale(Vec3(c.sizeBefore));
  player.mySize = Vec3(c.sizeBefore);
  const FigureReaction& reaction = player.skmr->reaction;
  const auto now = [this] { return level.engine.GetTime().time; };
  EXPECT_EQ(reaction.MoodAt(now()), FigureMood::Neutral);

  level.AddMember(c.memberColor, player.GetTransform().Position() + Vec3(0, 1, 0));
  level.Frames(3);
  EXPECT_EQ(reaction.MoodAt(now()), c.mood);
  const float stretch = reaction.StretchAt(reaction.bounceAt + 0.01);
  if (c.stretchSign == 0)
    EXPECT_EQ(reaction.StretchAt(now()), 0) << "no spring without a change of size";
  else
    EXPECT_GT(stretch * static_cast<float>(c.stretchSign), 0.05f);

  level.Seconds(1);
  EXPECT_EQ(reaction.MoodAt(now()), FigureMood::Neutral);
  EXPECT_EQ(reaction.StretchAt(now()), 0);
  EXPECT_NEAR(player.GetTransform().LocalScale().y, player.mySize.y, 1e-6f)
      << "the spring is a look only: the size is the game's";
}

INSTANTIATE_TEST_SUITE_P(
    Steps, RunnerStepTest,
    ::testing::Values(StepCase{"Grows", 1.5f, "Pink", FigureMood::Grin, 1},
                      StepCase{"GainsAtTheLargest", 2.0f, "Pink", FigureMood::Grin, 0},
                      StepCase{"Shrinks", 1.5f, "Green", FigureMood::Wince, -1},
                      StepCase{"LosesAtTheSmallest", 1.0f, "Yellow", FigureMood::Wince, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(FighterMoodTest, TheBeatenRunnerIsDizzyForGoodAndTheBossGrins) {
  TinyLevel level;
  level.Start();
  level.player->myHealth = 0.5f;
  level.player->TakingDamage();
  level.Seconds(5);
  const double now = level.engine.GetTime().time;
  EXPECT_EQ(level.player->skmr->reaction.MoodAt(now), FigureMood::Dizzy);
  EXPECT_EQ(level.boss->skmr->reaction.MoodAt(now), FigureMood::Grin);
}

TEST(FighterMoodTest, TheBeatenBossIsDizzyAndStaysSoAsItsRagDollFliesAndTheRunnerGrins) {
  TinyLevel level;
  level.Start();
  auto& limp = level.boss->ragDoll->AddComponent<SkinnedRenderer>();
  level.boss->myHealth = level.boss->damageRate;
  level.boss->TakingDamage();
  level.boss->RagDoll_On();
  level.Seconds(5);
  const double now = level.engine.GetTime().time;
  EXPECT_EQ(level.boss->skmr->reaction.MoodAt(now), FigureMood::Dizzy);
  EXPECT_EQ(limp.reaction.MoodAt(now), FigureMood::Dizzy);
  EXPECT_EQ(level.player->skmr->reaction.MoodAt(now), FigureMood::Grin);
}

}  // namespace
}  // namespace thumparo::testing
