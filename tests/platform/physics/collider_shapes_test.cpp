/*
 * Checks that the shapes in the physics world keep up with scale, parents and collider fields, and
 * that unusable shapes are reported without stopping the engine. The shape tests mostly cast a ray
 * along x from -5 and read the near face's position from the hit distance, often without running a
 * step in between. The bad input tests run a table: each row builds one faulty object, a second of
 * simulation follows, and the log must hold the row's message exactly once.
 */
#include <gtest/gtest.h>

#include "physics_scene.h"

namespace thumparo {
namespace {

using testing::PhysicsScene;

// A collider of half-width 0.5 along x, whatever its kind.
enum class Kind { Box, Sphere, Capsule, Hull };

class GrowsWithScale : public ::testing::TestWithParam<Kind> {
 protected:
  // The box, sphere and capsule keep their default sizes, so this suite also pins those defaults
  // to a half-width of 0.5 along x. The hull has no default shape and has to be given one.
  static void AddCollider(SceneObject& object, Kind kind) {
    switch (kind) {
      case Kind::Box:
        object.AddComponent<BoxCollider>();
        break;
      case Kind::Sphere:
        object.AddComponent<SphereCollider>();
        break;
      case Kind::Capsule:
        object.AddComponent<CapsuleCollider>();
        break;
      case Kind::Hull: {
        std::vector<Vec3> corners;
        // Each of the three low bits of i picks the sign of one coordinate, so 0 to 7 yield the
        // eight corners of a unit cube. For example, i = 5 gives (0.5, -0.5, 0.5).
        for (int i = 0; i < 8; ++i)
          corners.emplace_back(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
        auto& mesh = object.AddComponent<MeshCollider>();
        mesh.convex = true;
        mesh.SetMesh(corners);
        break;
      }
    }
  }
};

TEST_P(GrowsWithScale, AsItsTransformOrAParentGrows) {
  PhysicsScene scene;
  SceneObject& player = scene.Object("player", Vec3(0, 0, 0));
  scene.AddBody(player, true);
  SceneObject& shape = scene.Object("myCollider", Vec3(0, 0, 0), &player.GetTransform());
  AddCollider(shape, GetParam());
  PhysicsWorld& world = scene.engine.GetPhysics();
  RaycastHit hit;
  // ASSERT rather than EXPECT, because the distance in hit means nothing when the ray misses.
  ASSERT_TRUE(world.Raycast(Vec3(-5, 0, 0), Vec3(1, 0, 0), 10, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

  // The scale is set on the parent, which carries the body, and must reach the child's collider:
  // the half-width becomes 1 and the face moves to x = -1. No step runs before the next ray.
  player.GetTransform().SetLocalScale(Vec3(2, 2, 2));
  ASSERT_TRUE(world.Raycast(Vec3(-5, 0, 0), Vec3(1, 0, 0), 10, hit));
  EXPECT_NEAR(hit.distance, 4, 1e-3f);

  // The scales of parent and child multiply: 2 * 1.5 = 3, so the half-width is 1.5 and the ray
  // travels 5 - 1.5 = 3.5.
  shape.GetTransform().SetLocalScale(Vec3(1.5f, 1.5f, 1.5f));
  ASSERT_TRUE(world.Raycast(Vec3(-5, 0, 0), Vec3(1, 0, 0), 10, hit));
  EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, GrowsWithScale,
                         ::testing::Values(Kind::Box, Kind::Sphere, Kind::Capsule, Kind::Hull));

TEST(ColliderShapes, GrowingPlayerReachesATriggerItDidNotTouch) {
  PhysicsScene scene;
  SceneObject& gem = scene.Object("gem", Vec3(1.5f, 0, 0));
  scene.Box(gem, Vec3(0.2f, 0.2f, 0.2f), true);
  SceneObject& player = scene.Object("player", Vec3(0, 0, 0));
  scene.Sphere(player, 0.5f);
  scene.AddBody(player, true);
  scene.Log(player);
  scene.RunSteps(3);
  EXPECT_TRUE(scene.journal.empty());

  // The gem's near face is at x = 1.4. The player's radius grows from 0.5 to 1.5 and passes it,
  // though the player's position never changes. Three steps have run, so the contact comes in step
  // 4.
  player.GetTransform().SetLocalScale(Vec3(3, 3, 3));
  scene.RunSteps(1);
  EXPECT_EQ(scene.journal, std::vector<std::string>{"4 player begin gem"});
}

TEST(ColliderShapes, FollowChangedFieldsAtTheNextStep) {
  PhysicsScene scene;
  SceneObject& wall = scene.Object("wall", Vec3(0, 0, 0));
  BoxCollider& box = scene.Box(wall, Vec3(1, 1, 1));
  PhysicsWorld& world = scene.engine.GetPhysics();
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast(Vec3(-5, 0, 0), Vec3(1, 0, 0), 10, hit));

  // The half-width becomes 1.5, which puts the face at x = -1.5. The ray picks up the new field
  // without a step being run.
  box.size = Vec3(3, 1, 1);
  ASSERT_TRUE(world.Raycast(Vec3(-5, 0, 0), Vec3(1, 0, 0), 10, hit));
  EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
  // The centre's shift adds to the size set before: the face is at -1 - 1.5 = -2.5.
  box.center = Vec3(-1, 0, 0);
  ASSERT_TRUE(world.Raycast(Vec3(-5, 0, 0), Vec3(1, 0, 0), 10, hit));
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
  box.isTrigger = true;  // rays do not see triggers
  EXPECT_FALSE(world.Raycast(Vec3(-5, 0, 0), Vec3(1, 0, 0), 10, hit));
}

// The world hears of moves through the transforms: an ancestor's move and a new parent count.
TEST(ColliderShapes, FollowAnAncestorsMoveAndANewParent) {
  PhysicsScene scene;
  SceneObject& cart = scene.Object("cart", Vec3(0, 0, 0));
  SceneObject& crate = scene.Object("crate", Vec3(0, 0, 0), &cart.GetTransform());
  scene.Box(crate, Vec3(1, 1, 1));
  SceneObject& shelf = scene.Object("shelf", Vec3(0, 0, 4));
  PhysicsWorld& world = scene.engine.GetPhysics();
  RaycastHit hit;
  // A miss is reported as -1, which no hit can return, so a hit and a miss can be checked the same
  // way.
  const auto distance = [&] {
    return world.Raycast(Vec3(-5, 0, 0), Vec3(1, 0, 0), 20, hit) ? hit.distance : -1.0f;
  };
  EXPECT_NEAR(distance(), 4.5f, 1e-3f);
  cart.GetTransform().SetPosition(Vec3(2, 0, 0));
  EXPECT_NEAR(distance(), 6.5f, 1e-3f);
  // With false the crate keeps its local offset of zero instead of its world position, so it jumps
  // to the shelf at z = 4. Keeping the world position would leave it on the ray's line.
  crate.GetTransform().SetParent(&shelf.GetTransform(), false);
  EXPECT_FLOAT_EQ(distance(), -1.0f) << "carried off the ray's line by its new parent";
  shelf.GetTransform().SetPosition(Vec3(1, 0, 0));
  EXPECT_NEAR(distance(), 5.5f, 1e-3f);
}

// One row of the table: name becomes the test's name, make builds the fault on an object called
// 'bad', and error is the message expected in the log. The messages quote the object's name, so
// the two must agree.
struct BadInput {
  std::string name;
  std::function<void(PhysicsScene&, SceneObject&)> make;
  std::string error;
};

class BadShapes : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadShapes, AreToldOnceAndCrashNothing) {
  PhysicsScene scene;
  scene.Ground();
  SceneObject& object = scene.Object("bad", Vec3(0, 2, 0));
  GetParam().make(scene, object);
  // A second holds about fifty steps, which gives a message that is repeated at every step the
  // chance to push the count above 1.
  scene.RunSeconds(1);
  EXPECT_EQ(scene.engine.GetLog().Count(GetParam().error), 1) << GetParam().error;
}

// Builds a mesh of four corner points, so indices 0 to 3 are valid. Callers choose the indices to
// make a sound or a faulty mesh.
std::shared_ptr<MeshColliderData> Mesh(std::vector<uint32_t> indices) {
  auto mesh = std::make_shared<MeshColliderData>();
  mesh->vertices = {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 0, 1), Vec3(0, 1, 0)};
  mesh->indices = std::move(indices);
  return mesh;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadShapes,
    ::testing::Values(
        BadInput{"NegativeBox", [](PhysicsScene& s, SceneObject& o) { s.Box(o, Vec3(1, -1, 1)); },
                 "BoxCollider on 'bad': size is negative; its absolute value is used"},
        BadInput{"NanRadius", [](PhysicsScene& s, SceneObject& o) { s.Sphere(o, NAN); },
                 "SphereCollider on 'bad': radius is not a finite number; 0 is used"},
        BadInput{"CapsuleAxis",
                 [](PhysicsScene&, SceneObject& o) { o.AddComponent<CapsuleCollider>().axis = 5; },
                 "CapsuleCollider on 'bad': axis 5 is not 0, 1 or 2; the y axis is used"},
        BadInput{"NoMesh", [](PhysicsScene&, SceneObject& o) { o.AddComponent<MeshCollider>(); },
                 "MeshCollider on 'bad': has no mesh; it stays out of the physics world"},
        BadInput{"PartialTriangle",
                 [](PhysicsScene&, SceneObject& o) {
                   // The first three indices make one whole triangle and the fourth is left over.
                   o.AddComponent<MeshCollider>().SetMesh(Mesh({0, 1, 2, 3}));
                 },
                 "MeshCollider on 'bad': 4 indices do not make whole triangles; the last ones "
                 "are dropped"},
        BadInput{"IndexPastTheEnd",
                 [](PhysicsScene&, SceneObject& o) {
                   // Triangles are counted from 0, so the one holding index 9 is triangle 1 in the
                   // message; triangle 0 is sound.
                   o.AddComponent<MeshCollider>().SetMesh(Mesh({0, 1, 2, 0, 1, 9}));
                 },
                 "MeshCollider on 'bad': triangle 1 has an index past the 4 vertices; it is "
                 "dropped"},
        BadInput{"TriangleMeshOnADynamicBody",
                 [](PhysicsScene& s, SceneObject& o) {
                   // The mesh itself is sound here. What makes it unusable is the dynamic body
                   // added after it, together with convex not being set.
                   o.AddComponent<MeshCollider>().SetMesh(Mesh({0, 1, 2, 0, 1, 3}));
                   s.AddBody(o, false);
                 },
                 "MeshCollider on 'bad': a triangle mesh cannot move under physics; its convex "
                 "hull is used"},
        BadInput{"ZeroMass",
                 [](PhysicsScene& s, SceneObject& o) {
                   s.Box(o, Vec3(1, 1, 1));
                   s.AddBody(o, false).mass = 0;
                 },
                 "Body on 'bad': mass 0.000000 is not a positive number; 1 is used"},
        BadInput{"NanPosition",
                 [](PhysicsScene& s, SceneObject& o) {
                   s.Box(o, Vec3(1, 1, 1));
                   // The box is sound when it is added and only its pose turns bad, so the fault
                   // has to be caught when the pose is read.
                   o.GetTransform().SetPosition(Vec3(NAN, 0, 0));
                 },
                 "BoxCollider on 'bad': its pose is not a finite number; the physics world "
                 "skips it"}),
    [](const ::testing::TestParamInfo<BadInput>& param) { return param.param.name; });

}  // namespace
}  // namespace thumparo
