#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "frontend/scene/humanoid_pose.h"
#include "platform/core/engine.h"
#include "platform/render/animator.h"

namespace thumparo {
namespace {

using P = HumanoidPart;

// Where the far end of a limb (hand or foot) is in the figure's space.
Vec3 TipOf(const HumanoidPose& pose, P part) {
  const auto parts = PartMatrices(pose);
  const float reach = part == P::LeftArm || part == P::RightArm ? -0.62f : -0.86f;
  return Vec3(parts[static_cast<int>(part)] * Vec4(0, reach, 0, 1));
}

Vec3 HeadOf(const HumanoidPose& pose) {
  return Vec3(PartMatrices(pose)[static_cast<int>(P::Head)] * Vec4(0, 0.22f, 0, 1));
}

TEST(HumanoidPose, StandingIdleKeepsHandsAtTheSidesAndFeetOnTheGround) {
  const HumanoidPose idle = PoseAt(Pose::Idle, 0, 2);
  EXPECT_NEAR(TipOf(idle, P::LeftLeg).y, 0.0f, 0.03f);
  EXPECT_NEAR(TipOf(idle, P::RightLeg).y, 0.0f, 0.03f);
  EXPECT_LT(TipOf(idle, P::LeftArm).x, 0.0f);
  EXPECT_GT(TipOf(idle, P::RightArm).x, 0.0f);
  EXPECT_NEAR(HeadOf(idle).y, 1.7f, 0.05f);
}

TEST(HumanoidPose, RunCycleRepeatsEachStrideWithLegsOpposed) {
  const float stride = 0.6f;
  for (float t : {0.1f, 0.23f, 0.4f}) {
    const HumanoidPose a = PoseAt(Pose::Run, t, stride);
    const HumanoidPose b = PoseAt(Pose::Run, t + stride, stride);
    for (int i = 0; i < kHumanoidPartCount; ++i)
      EXPECT_NEAR(glm::length(a.angles[i] - b.angles[i]), 0.0f, 1e-3f);
    // One foot ahead while the other is behind.
    EXPECT_LT(TipOf(a, P::LeftLeg).z * TipOf(a, P::RightLeg).z, 0.0f) << t;
  }
}

struct BlowCase {
  Pose pose;
  P limb;
  P other;
};

class HumanoidBlow : public ::testing::TestWithParam<BlowCase> {};

TEST_P(HumanoidBlow, ReachesForwardAtItsPeakAndBackToTheStanceAtItsEnd) {
  const BlowCase& blow = GetParam();
  const float length = 0.8f;
  const HumanoidPose peak = PoseAt(blow.pose, 0.35f * length, length);
  const HumanoidPose done = PoseAt(blow.pose, length, length);
  const HumanoidPose stance = PoseAt(Pose::FightStance, length, 1.2f);
  EXPECT_GT(TipOf(peak, blow.limb).z, TipOf(peak, blow.other).z + 0.2f);
  EXPECT_GT(TipOf(peak, blow.limb).z, 0.5f);
  EXPECT_NEAR(glm::length(TipOf(done, blow.limb) - TipOf(stance, blow.limb)), 0.0f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Fight, HumanoidBlow,
                         ::testing::Values(BlowCase{Pose::PunchLeft, P::LeftArm, P::RightArm},
                                           BlowCase{Pose::PunchRight, P::RightArm, P::LeftArm},
                                           BlowCase{Pose::Kick, P::RightLeg, P::LeftLeg}));

TEST(HumanoidPose, FallEndsLyingOnTheBackAndWinRaisesTheHands) {
  for (Pose down : {Pose::Fall, Pose::Dead}) {
    const HumanoidPose lying = PoseAt(down, 1.0f, 1.0f);
    EXPECT_LT(HeadOf(lying).y, 0.5f);
    EXPECT_LT(HeadOf(lying).z, -1.0f) << "falls backwards";
  }
  const HumanoidPose win = PoseAt(Pose::Win, 0.1f, 1.0f);
  EXPECT_GT(TipOf(win, P::LeftArm).y, HeadOf(win).y);
  EXPECT_GT(TipOf(win, P::RightArm).y, HeadOf(win).y);
}

// A waiting crowd member is never a statue: over its cycle the head sways and the figure bobs,
// while the feet stay on (or a hair above) the ground.
TEST(HumanoidPose, IdleBobsAndSwaysWithTheFeetOnTheGround) {
  float lowestHead = 1e9f, highestHead = -1e9f, leftmost = 1e9f, rightmost = -1e9f;
  for (int step = 0; step < 40; ++step) {
    const HumanoidPose idle = PoseAt(Pose::Idle, 2.0f * static_cast<float>(step) / 40, 2.0f);
    const Vec3 head = HeadOf(idle);
    lowestHead = std::min(lowestHead, head.y);
    highestHead = std::max(highestHead, head.y);
    leftmost = std::min(leftmost, head.x);
    rightmost = std::max(rightmost, head.x);
    for (const P leg : {P::LeftLeg, P::RightLeg}) {
      EXPECT_GT(TipOf(idle, leg).y, -0.02f) << "step " << step;
      EXPECT_LT(TipOf(idle, leg).y, 0.06f) << "step " << step;
    }
  }
  EXPECT_GT(highestHead - lowestHead, 0.02f) << "no bob";
  EXPECT_GT(rightmost - leftmost, 0.06f) << "no sway";
}

// Members standing in a row, as a crowd piece places them, idle out of step with each other.
TEST(PoseOf, NeighboursIdleOutOfStep) {
  for (int i = 0; i < 10; ++i) {
    const Vec3 here(-6.0f + 1.5f * static_cast<float>(i), 0, 40);
    const Vec3 next = here + Vec3(1.5f, 0, 0);
    const float apart = std::abs(IdlePhase(here) - IdlePhase(next));
    EXPECT_GT(std::min(apart, 1 - apart), 0.03f) << "member " << i;
    EXPECT_GT(glm::length(HeadOf(PoseOf(nullptr, 3.0f, IdlePhase(here))) -
                          HeadOf(PoseOf(nullptr, 3.0f, IdlePhase(next)))),
              1e-3f)
        << "member " << i;
  }
}

struct FootprintCase {
  const char* name;
  Pose pose;
  float time;
  float minLength;  // of the ground covered; 0: stands on its feet
  float centreZ;    // where the covered ground's middle lies along the facing
};

class FootprintTest : public ::testing::TestWithParam<FootprintCase> {};

// The shadow's patch of ground: on the feet while standing, running or hit; stretched out
// behind a figure that has fallen on its back, from its feet to its head.
TEST_P(FootprintTest, CoversTheGroundUnderTheFigure) {
  const FootprintCase& c = GetParam();
  const HumanoidPose pose = PoseAt(c.pose, c.time, 1.0f);
  const Footprint print = FootprintOf(pose, PartMatrices(pose));
  if (c.minLength == 0) {
    EXPECT_LT(print.length, 0.05f);
  } else {
    EXPECT_GT(print.length, c.minLength);
    EXPECT_NEAR(glm::length(print.along), 1.0f, 1e-4f);
  }
  EXPECT_NEAR(print.centre.x, 0.0f, 0.05f);
  EXPECT_NEAR(print.centre.y, c.centreZ, 0.15f);
}

INSTANTIATE_TEST_SUITE_P(Poses, FootprintTest,
                         ::testing::Values(FootprintCase{"Idle", Pose::Idle, 0.3f, 0, 0},
                                           FootprintCase{"Run", Pose::Run, 0.15f, 0, 0},
                                           FootprintCase{"Hurt", Pose::Hurt, 0.25f, 0, 0},
                                           FootprintCase{"Fallen", Pose::Fall, 1.0f, 1.4f, -0.9f},
                                           FootprintCase{"Dead", Pose::Dead, 1.0f, 1.4f, -0.9f}),
                         [](const auto& p) { return std::string(p.param.name); });

// A figure's build: the plain build is the plain figure, the stature scales it from the feet, the
// girth sets the shoulders apart, and a part's own scale reaches what is attached to it.
TEST(HumanoidPose, ABuildScalesTheFigureFromItsFeetAndEachPartWithItsOwnFactor) {
  const HumanoidPose idle = PoseAt(Pose::Idle, 0, 2);
  const auto plain = PartMatrices(idle);
  const auto same = PartMatrices(idle, FigureBuild{});
  for (int i = 0; i < kHumanoidPartCount; ++i) EXPECT_EQ(plain[i], same[i]);

  const auto at = [](const Mat4& part, Vec3 local) { return Vec3(part * Vec4(local, 1)); };
  const int head = static_cast<int>(P::Head), body = static_cast<int>(P::Body);
  const int leftArm = static_cast<int>(P::LeftArm), leftLeg = static_cast<int>(P::LeftLeg);
  const auto tall = PartMatrices(idle, FigureBuild{1.2f, 1, 1, 1});
  EXPECT_NEAR(at(tall[head], Vec3(0)).y, 1.2f * at(plain[head], Vec3(0)).y, 1e-4f);
  EXPECT_NEAR(at(tall[leftLeg], Vec3(0, -0.86f, 0)).y,
              at(plain[leftLeg], Vec3(0, -0.86f, 0)).y * 1.2f, 1e-4f)
      << "the feet stay where they stand";

  const auto broad = PartMatrices(idle, FigureBuild{1, 1.5f, 1.3f, 2});
  EXPECT_NEAR(at(broad[leftArm], Vec3(0)).x, 1.5f * at(plain[leftArm], Vec3(0)).x, 1e-4f);
  EXPECT_NEAR(glm::length(Vec3(broad[body][0])), 1.5f * glm::length(Vec3(plain[body][0])), 1e-4f);
  EXPECT_NEAR(glm::length(Vec3(broad[head][1])), 1.3f, 1e-4f) << "a hat grows with the head";
  EXPECT_NEAR(glm::length(Vec3(broad[leftArm][0])), 2.0f, 1e-4f);
  EXPECT_NEAR(glm::length(Vec3(broad[leftArm][1])), 1.0f, 1e-4f) << "limbs keep their length";
}

// The win hops land squat and fly long; a stretch springs the whole figure about its feet with
// its volume kept, and none of the other poses springs at all.
TEST(HumanoidPose, WinHopsLandSquatAndAStretchKeepsTheFeetAndTheVolume) {
  const HumanoidPose touchdown = PoseAt(Pose::Win, 0, 1);
  const HumanoidPose airborne = PoseAt(Pose::Win, 0.25f, 1);
  EXPECT_LT(touchdown.stretch, -0.1f);
  EXPECT_GT(airborne.stretch, 0.05f);
  for (Pose pose : {Pose::Idle, Pose::Run, Pose::FightStance, Pose::Kick, Pose::Dead})
    EXPECT_EQ(PoseAt(pose, 0.3f, 1).stretch, 0) << static_cast<int>(pose);

  HumanoidPose idle = PoseAt(Pose::Idle, 0, 2);
  idle.rootOffset = Vec3(0);
  const auto rest = PartMatrices(idle);
  for (const float stretch : {0.3f, -0.3f}) {
    HumanoidPose sprung = idle;
    sprung.stretch = stretch;
    const auto parts = PartMatrices(sprung);
    const int head = static_cast<int>(P::Head), leg = static_cast<int>(P::LeftLeg);
    EXPECT_NEAR(glm::determinant(glm::mat3(parts[head])), glm::determinant(glm::mat3(rest[head])),
                1e-4f)
        << "the volume holds";
    EXPECT_NEAR(Vec3(parts[leg] * Vec4(0, -0.86f, 0, 1)).y, 0, 1e-4f) << "feet on the ground";
    EXPECT_NEAR(Vec3(parts[head][3]).y, Vec3(rest[head][3]).y * (1 + stretch), 1e-4f);
  }
  EXPECT_EQ(BlendPoses(touchdown, airborne, 0.5f).stretch,
            0.5f * (touchdown.stretch + airborne.stretch));
}

TEST(BlendPoses, GoesFromOnePoseToTheOtherAndClampsTheWeight) {
  const HumanoidPose idle = PoseAt(Pose::Idle, 0, 2);
  const HumanoidPose win = PoseAt(Pose::Win, 0.25f, 1);
  const auto same = [](const HumanoidPose& a, const HumanoidPose& b) {
    float d = glm::length(a.rootOffset - b.rootOffset) + glm::length(a.rootAngles - b.rootAngles);
    for (int i = 0; i < kHumanoidPartCount; ++i) d += glm::length(a.angles[i] - b.angles[i]);
    return d < 1e-4f;
  };
  EXPECT_TRUE(same(BlendPoses(idle, win, 0), idle));
  EXPECT_TRUE(same(BlendPoses(idle, win, 1), win));
  EXPECT_TRUE(same(BlendPoses(idle, win, -3), idle));
  EXPECT_TRUE(same(BlendPoses(idle, win, 7), win));
  const HumanoidPose half = BlendPoses(idle, win, 0.5f);
  const P arm = P::RightArm;
  EXPECT_NEAR(half[arm].z, 0.5f * (idle[arm].z + win[arm].z), 1e-4f);
  EXPECT_NEAR(half.rootOffset.y, 0.5f * (idle.rootOffset.y + win.rootOffset.y), 1e-4f);
}

TEST(PoseOf, BlendsBrieflyFromTheLastPoseIntoTheTriggeredOne) {
  Engine engine;
  SceneObject& figure = engine.CreateObject("Figure");
  auto& animator = figure.AddComponent<Animator>(AnimatorController::Player());
  for (int i = 0; i < 30; ++i) engine.Step(1.0 / 60.0);
  const HumanoidPose idle = PoseOf(&animator, 0);
  animator.SetTrigger("Win");
  engine.Step(1.0 / 60.0);
  const HumanoidPose early = PoseOf(&animator, 0);
  for (int i = 0; i < 30; ++i) engine.Step(1.0 / 60.0);
  const HumanoidPose settled = PoseOf(&animator, 0);
  const float target = PoseAt(Pose::Win, animator.TimeInPose(), 1.0f)[P::RightArm].z;
  // A frame in, the arm has barely left the side; half a second in, it is up.
  EXPECT_LT(std::abs(early[P::RightArm].z - idle[P::RightArm].z),
            0.3f * std::abs(target - idle[P::RightArm].z));
  EXPECT_NEAR(settled[P::RightArm].z, target, 1e-3f);
  // Without an animator the figure idles.
  EXPECT_NEAR(PoseOf(nullptr, 0)[P::RightArm].z, PoseAt(Pose::Idle, 0, 2)[P::RightArm].z, 1e-4f);
}

}  // namespace
}  // namespace thumparo
