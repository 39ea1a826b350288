/*
 * Checks the transform hierarchy: how a child's world pose follows from its parents, what changing
 * the parent keeps, and when a child's world version goes up. Objects are made through an Engine,
 * and the tests set local or world values and read back the other kind. The last tests turn Euler
 * angles in degrees into quaternions and back.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"

namespace thumparo {
namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(TransformTest, WorldPoseFollowsTheParentChain) {
  Engine engine;
  Transform& parent = engine.CreateObject("parent").GetTransform();
  Transform& child = engine.CreateObject("child", &parent).GetTransform();
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalEulerAngles({0, 90, 0});
  parent.SetLocalScale({2, 2, 2});
  child.SetLocalPosition({0, 0, 1});
  // The local offset of 1 along z is doubled by the parent's scale, turned onto x by its 90
  // degrees about y, and added to its position: 10 + 2 = 12.
  ExpectNear(child.Position(), {12, 0, 0});  // forward of the turned parent is world +x
  ExpectNear(child.Forward(), {1, 0, 0});
  ExpectNear(child.LossyScale(), {2, 2, 2});

  child.SetPosition({10, 5, 0});
  // The way back: the world offset from the parent is 5 up, which the turn about y leaves alone
  // and the scale of 2 halves to 2.5.
  ExpectNear(child.LocalPosition(), {0, 2.5f, 0});
  ExpectNear(parent.InverseTransformPoint(child.Position()), child.LocalPosition());
}

TEST(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalValues) {
  Engine engine;
  Transform& parent = engine.CreateObject("parent").GetTransform();
  parent.SetPosition({0, 0, 100});
  Transform& kept = engine.CreateObject("kept").GetTransform();
  kept.SetPosition({1, 2, 3});
  kept.SetParent(&parent, true);
  ExpectNear(kept.Position(), {1, 2, 3});
  // Keeping the world pose rewrites the local one: 3 - 100 = -97. Below, keeping the local values
  // moves the object instead, to 3 + 100 = 103.
  ExpectNear(kept.LocalPosition(), {1, 2, -97});

  Transform& local = engine.CreateObject("local").GetTransform();
  local.SetPosition({1, 2, 3});
  local.SetParent(&parent, false);
  ExpectNear(local.Position(), {1, 2, 103});
  EXPECT_EQ(parent.ChildCount(), 2);
  EXPECT_EQ(&parent.Child(1), &local);
  EXPECT_THROW(parent.Child(2), std::out_of_range);
}

TEST(TransformTest, RefusesToBecomeItsOwnDescendant) {
  Engine engine;
  Transform& parent = engine.CreateObject("parent").GetTransform();
  Transform& child = engine.CreateObject("child", &parent).GetTransform();
  parent.SetParent(&child);
  // The refused call changes neither link, so the hierarchy never becomes a loop.
  EXPECT_EQ(parent.Parent(), nullptr);
  EXPECT_EQ(child.Parent(), &parent);
}

TEST(TransformTest, MovingAParentMovesTheChildVersion) {
  Engine engine;
  Transform& parent = engine.CreateObject("parent").GetTransform();
  Transform& child = engine.CreateObject("child", &parent).GetTransform();
  const uint64_t before = child.WorldVersion();
  parent.Translate({0, 1, 0});
  EXPECT_GT(child.WorldVersion(), before);
  ExpectNear(child.Position(), {0, 1, 0});
}

struct EulerCase {
  Vec3 degrees;
};

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, AnglesComeBackAsTheSameRotation) {
  const Quat rotation = QuatFromEuler(GetParam().degrees);
  const Quat again = QuatFromEuler(EulerFromQuat(rotation));
  // Compares rotations, not angles, since different angles can mean the same turn. A quaternion
  // and its negative are also the same rotation, hence the absolute value.
  EXPECT_NEAR(std::abs(glm::dot(rotation, again)), 1.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTrip,
                         ::testing::Values(EulerCase{{0, 0, 0}}, EulerCase{{15, -73, 0}},
                                           EulerCase{{0, 0, -90}}, EulerCase{{0, 12, 0}},
                                           EulerCase{{90, 30, 0}}, EulerCase{{-45, 200, 170}}));

TEST(EulerTest, ReportsAnglesFromZeroTo360) {
  const Vec3 euler = EulerFromQuat(QuatFromEuler({0, 0, -90}));
  // -90 comes back as -90 + 360 = 270.
  ExpectNear(euler, {0, 0, 270});
}

}  // namespace
}  // namespace thumparo
