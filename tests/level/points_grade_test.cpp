// The multiplier ladder on the tiny level: its layout and labels by multiplier level, the colour
// cycle of its steps, the landing step and what a contact changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/preferences_store.h"
#include "tiny_level.h"

namespace thumparo::testing {
namespace {

// A tiny level whose ladder is built with `multXPower` levels.
struct Ladder {
  explicit Ladder(int multXPower, TinyLevelOptions options = {}) : level(options) {
    level.engine.GetPrefs().SetInt("MultXPower", multXPower);
    level.Settle();  // built 0.2 s after the first frame
  }
  PointsGrade& Grade() { return *level.pointsGrade; }
  std::vector<std::string> Labels() {
    Grade().ActivateCubes();
    level.Frames(1);  // each step writes its label before its first frame
    std::vector<std::string> labels;
    for (const Ref<PointCube>& step : Grade().allCubes) labels.push_back(StepLabel(*step));
    return labels;
  }
  TinyLevel level;
};

struct LayoutCase {
  int multXPower;
  std::vector<std::string> labels;
};

class LadderLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LadderLayoutTest, BuildsFiveStepsPerLevelTenApartHiddenWithTheWallBeyond) {
  Ladder ladder(GetParam().multXPower);
  PointsGrade& grade = ladder.Grade();
  const size_t n = GetParam().labels.size();
  ASSERT_EQ(grade.allCubes.size(), n);
  const Vec3 origin = grade.GetTransform().Position();
  for (size_t i = 0; i < n; ++i) {
    const SceneObject& step = grade.allCubes[i]->Object();
    EXPECT_EQ(step.Name(), std::to_string(i + 1));
    EXPECT_FALSE(step.ActiveSelf());
    EXPECT_EQ(step.Parent(), &grade.Object());
    EXPECT_EQ(step.GetTransform().Position(),
              Vec3(0, origin.y, origin.z + 10 * static_cast<float>(i)));
  }
  if (n > 0) {
    EXPECT_NE(grade.wall->Name(), "SceneWall") << "the new wall replaces the scene's";
    EXPECT_EQ(grade.wall->GetTransform().Position().z,
              origin.z + 10 * static_cast<float>(n - 1) + 5.5f);
    EXPECT_FALSE(grade.wall->ActiveSelf());
  } else {
    EXPECT_EQ(grade.wall->Name(), "SceneWall");
    EXPECT_TRUE(grade.wall->ActiveSelf()) << "nothing built, nothing hidden";
  }
  EXPECT_EQ(ladder.Labels(), GetParam().labels);
  EXPECT_TRUE(grade.wall->ActiveSelf());
  EXPECT_TRUE(grade.wallCover->ActiveSelf());
  for (const Ref<PointCube>& step : grade.allCubes) EXPECT_TRUE(step->Object().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(MultiplierLevels, LadderLayoutTest,
                         ::testing::Values(LayoutCase{0, {}}, LayoutCase{-1, {}},
                                           LayoutCase{2,
                                                      {"X1.0", "X1.2", "X1.4", "X1.6", "X1.8",
                                                       "X2.0", "X2.2", "X2.4", "X2.6", "X2.8"}},
                                           LayoutCase{3,
                                                      {"X1.0", "X1.2", "X1.4", "X1.6", "X1.8",
                                                       "X2.0", "X2.2", "X2.4", "X2.6", "X2.8",
                                                       "X3.0", "X3.2", "X3.4", "X3.6", "X3.8"}}));

struct ColorCase {
  int lit;                   // colours in allColors
  std::vector<int> indices;  // which one each of the ten steps takes
};

class LadderColorTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(LadderColorTest, StepsRestInTheirPlacesColourAndLightUpInTurn) {
  Ladder ladder(2, {.ladderColors = GetParam().lit});
  PointsGrade& grade = ladder.Grade();
  ASSERT_EQ(grade.allCubes.size(), 10u);
  grade.ActivateCubes();
  for (size_t i = 0; i < 10; ++i) {
    const PointCube& step = *grade.allCubes[i];
    EXPECT_EQ(step.mat->Color(), grade.dummyColors[i % 5]) << "step " << i;
    EXPECT_EQ(step.changeColor, grade.allColors[static_cast<size_t>(GetParam().indices[i])])
        << "step " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Cycles, LadderColorTest,
                         ::testing::Values(ColorCase{3, {0, 1, 2, 0, 0, 1, 2, 0, 0, 1}},
                                           ColorCase{1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}));

struct LandingCase {
  int multXPower;
  int kickPower;
  int step;  // the landing step's index; -1 for none
};

class LandingStepTest : public ::testing::TestWithParam<LandingCase> {};

// The beaten boss flies to the step of the kick power level, the last one for a level beyond the
// ladder, and stays where it is on a ladder without steps.
TEST_P(LandingStepTest, TheBeatenBossComesDownOnTheStepOfTheKickPower) {
  Ladder ladder(GetParam().multXPower);
  TinyLevel& level = ladder.level;
  level.gm->kickPower = GetParam().kickPower;
  const Vec3 bossAt = level.boss->GetTransform().Position();
  level.boss->myHealth = level.boss->damageRate;
  level.boss->TakingDamage();
  level.Seconds(6);
  const int index = GetParam().step;
  PointsGrade& grade = ladder.Grade();
  if (index < 0) {
    EXPECT_EQ(level.boss->GetTransform().Position(), bossAt);
    EXPECT_TRUE(level.boss->myCollider->Enabled());
    EXPECT_EQ(level.uiManager->Outcome(), 1) << "the level is won all the same";
    return;
  }
  const PointCube& landing = *grade.allCubes[static_cast<size_t>(index)];
  EXPECT_EQ(grade.LandingStep(GetParam().kickPower), &landing);
  EXPECT_LT(glm::distance(level.boss->GetTransform().Position(), landing.GetTransform().Position()),
            0.5f);
  EXPECT_FALSE(level.boss->myCollider->Enabled());
  EXPECT_EQ(landing.mat->Color(), landing.changeColor);
}

INSTANTIATE_TEST_SUITE_P(KickPowers, LandingStepTest,
                         ::testing::Values(LandingCase{2, 2, 2}, LandingCase{2, 0, 0},
                                           LandingCase{2, 10, 9}, LandingCase{2, 40, 9},
                                           LandingCase{2, -3, 0}, LandingCase{1, 7, 4},
                                           LandingCase{0, 2, -1}));

TEST(LadderTest, OnlyTheBossLightsAStep) {
  Ladder ladder(2);
  TinyLevel& level = ladder.level;
  PointsGrade& grade = ladder.Grade();
  grade.ActivateCubes();
  level.Frames(2);
  // The player's kind of collider, on a body, walks into the first step.
  SceneObject& walker = level.engine.CreateObject("Walker");
  walker.SetTag("Player");
  walker.AddComponent<Body>().isKinematic = true;
  walker.AddComponent<BoxCollider>().isTrigger = true;
  walker.GetTransform().SetPosition(grade.allCubes[0]->GetTransform().Position());
  level.gm->kickPower = 0;  // even on the landing step
  level.Frames(5);
  EXPECT_EQ(grade.allCubes[0]->mat->Color(), grade.allCubes[0]->myColor);
  EXPECT_TRUE(level.boss->myCollider->Enabled());
}

// A scene that sets no wall: the steps are built all the same and the new wall is the one hidden
// and shown.
TEST(LadderTest, WithoutASceneWallTheLadderStillBuildsAndShows) {
  Ladder ladder(2, {.ladderWall = false});
  TinyLevel& level = ladder.level;
  PointsGrade& grade = ladder.Grade();
  ASSERT_EQ(grade.allCubes.size(), 10u);
  ASSERT_TRUE(grade.wall);
  EXPECT_FALSE(grade.wall->ActiveSelf());
  grade.ActivateCubes();
  EXPECT_TRUE(grade.wall->ActiveSelf());
  for (const LogLine& line : level.engine.GetLog().Lines())
    EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST(LadderTest, WithoutASceneWallOrStepsShowingTheLadderShowsTheCover) {
  Ladder ladder(0, {.ladderWall = false});
  ladder.Grade().ActivateCubes();
  EXPECT_FALSE(ladder.Grade().wall);
  EXPECT_TRUE(ladder.Grade().wallCover->ActiveSelf());
}

}  // namespace
}  // namespace thumparo::testing
