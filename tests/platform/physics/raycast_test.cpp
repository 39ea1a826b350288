#include <gtest/gtest.h>

#include "physics_scene.h"

namespace thumparo {
namespace {

using testing::PhysicsScene;

class Raycasts : public ::testing::Test {
 protected:
  Raycasts() {
    // From the top: a trigger, a near solid (top at y = 0.5) and a far one (top at y = -2.5).
    scene.Box(scene.Object("trigger", Vec3(0, 2, 0)), Vec3(2, 1, 2), true);
    scene.Box(scene.Object("near", Vec3(0, 0, 0)), Vec3(2, 1, 2));
    scene.Box(scene.Object("far", Vec3(0, -3, 0)), Vec3(2, 1, 2));
  }
  PhysicsWorld& World() { return scene.engine.GetPhysics(); }

  PhysicsScene scene;
};

TEST_F(Raycasts, HitTheNearestSolidAndSkipTriggers) {
  RaycastHit hit;
  ASSERT_TRUE(World().Raycast(Vec3(0.5f, 5, 0), Vec3(0, -2, 0), 10, hit));
  EXPECT_EQ(hit.collider->Object().Name(), "near");
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  EXPECT_NEAR(glm::distance(hit.point, Vec3(0.5f, 0.5f, 0)), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(hit.normal, Vec3(0, 1, 0)), 0, 1e-4f);

  EXPECT_FALSE(World().Raycast(Vec3(0.5f, 5, 0), Vec3(0, -1, 0), 4.4f, hit));
}

TEST_F(Raycasts, AllHitsComeNearestFirstOncePerCollider) {
  std::vector<RaycastHit> hits;
  ASSERT_EQ(World().RaycastAll(Vec3(0, 5, 0), Vec3(0, -1, 0), 10, hits), 2);
  EXPECT_EQ(hits[0].collider->Object().Name(), "near");
  EXPECT_EQ(hits[1].collider->Object().Name(), "far");
  EXPECT_NEAR(hits[1].distance, 7.5f, 1e-4f);
}

TEST_F(Raycasts, IgnoreTheColliderTheyStartInside) {
  // The ground alignment's ray starts inside the player's own collider.
  SceneObject& player = scene.Object("player", Vec3(0, 0.5f, 0));
  scene.AddBody(player, true);
  auto& capsule = player.AddComponent<CapsuleCollider>();
  capsule.center = Vec3(0, 1, 0);
  RaycastHit hit;
  ASSERT_TRUE(World().Raycast(Vec3(0, 1.5f, 0), Vec3(0, -1, 0), 1.5f, hit));
  EXPECT_EQ(hit.collider->Object().Name(), "near");
  EXPECT_NEAR(hit.distance, 1, 1e-4f);
}

// A special level's floor is one box per flat stretch, hundreds of units long: a ray from just
// above it is outside it everywhere along it, and hits it.
TEST_F(Raycasts, HitALongFloorFromJustAboveAllAlongIt) {
  scene.Box(scene.Object("floor", Vec3(0, -1, 150)), Vec3(16, 2, 300));
  int missed = 0;
  for (float z = 1; z < 299; z += 0.25f) {
    RaycastHit hit;
    if (!World().Raycast(Vec3(4.25f, 0.875f, z), Vec3(0, -1, 0), 1.5f, hit) ||
        hit.collider->Object().Name() != "floor")
      ++missed;
  }
  EXPECT_EQ(missed, 0);
}

// A dynamic body's collider, on a child of the body's object or (a lone brick) on the object
// itself.
class RaycastsOnABody : public Raycasts, public ::testing::WithParamInterface<bool> {};

TEST_P(RaycastsOnABody, SeeWhatMovedSinceTheLastStepAndNameTheColliderOfTheBody) {
  const bool onChild = GetParam();
  SceneObject& brick = scene.Object("brick", Vec3(10, 0, 0));
  scene.AddBody(brick, false).useGravity = false;
  SceneObject& face = onChild ? scene.Object("face", Vec3(10, 0, 0), &brick.GetTransform()) : brick;
  scene.Box(face, Vec3(1, 1, 1));
  scene.RunSteps(1);
  brick.GetTransform().SetPosition(Vec3(0, 4, 0));  // moved by code after the step
  RaycastHit hit;
  ASSERT_TRUE(World().Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 10, hit));
  EXPECT_EQ(hit.collider->Object().Name(), face.Name());
  EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);
  // From inside the box, the ray leaves it unseen and meets what lies beyond.
  ASSERT_TRUE(World().Raycast(Vec3(0, 4, 0), Vec3(0, -1, 0), 10, hit));
  EXPECT_EQ(hit.collider->Object().Name(), "near");
}

INSTANTIATE_TEST_SUITE_P(Colliders, RaycastsOnABody, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "OnAChild" : "OnTheBody"; });

TEST_F(Raycasts, HitATriangleMeshOnEitherSide) {
  SceneObject& ramp = scene.Object("ramp", Vec3(20, 0, 0));
  ramp.AddComponent<MeshCollider>().SetMesh(
      {Vec3(-1, 0, -1), Vec3(1, 0, -1), Vec3(1, 0, 1), Vec3(-1, 0, 1)}, {0, 1, 2, 0, 2, 3});
  RaycastHit hit;
  ASSERT_TRUE(World().Raycast(Vec3(20.2f, 3, 0.3f), Vec3(0, -1, 0), 5, hit));
  EXPECT_EQ(hit.collider->Object().Name(), "ramp");
  EXPECT_NEAR(hit.distance, 3, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
  ASSERT_TRUE(World().Raycast(Vec3(20.2f, -3, 0.3f), Vec3(0, 1, 0), 5, hit));
  EXPECT_NEAR(hit.normal.y, -1, 1e-4f);
}

TEST_F(Raycasts, BadRaysHitNothingAndSaySo) {
  RaycastHit hit;
  EXPECT_FALSE(World().Raycast(Vec3(0, 5, 0), Vec3(0, 0, 0), 10, hit));
  EXPECT_TRUE(scene.engine.GetLog().Contains("Raycast: the direction is zero or not finite"));
  EXPECT_FALSE(World().Raycast(Vec3(0, NAN, 0), Vec3(0, -1, 0), 10, hit));
  EXPECT_TRUE(scene.engine.GetLog().Contains("Raycast: the origin is not a finite point"));
  EXPECT_TRUE(World().Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), INFINITY, hit));
}

}  // namespace
}  // namespace thumparo
