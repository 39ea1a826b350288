// The physics world's bookkeeping holds through every kind of change a scene makes to it between
// steps and during them: checked right after the change and after each step that follows.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "physics_scene.h"

namespace thumparo {
namespace {

using testing::Mover;
using testing::PhysicsScene;

// A ground, a crate of two boxes on a dynamic body, a row of static boxes, a kinematic runner
// with a trigger moving along the row, and a static trigger on its way.
struct Scene {
  Scene() {
    scene.Ground();
    crate = &scene.Object("crate", Vec3(0, 2, -4));
    crateBody = &scene.AddBody(*crate, false);
    for (float x : {-0.5f, 0.5f})
      scene.Box(scene.Object("crate box", Vec3(x, 2, -4), &crate->GetTransform()), Vec3(1, 1, 1));
    for (int i = 0; i < 4; ++i) {
      SceneObject& piece = scene.Object("piece", Vec3(3, 0.5f, 2.0f * static_cast<float>(i)));
      scene.Box(piece, Vec3(1, 1, 1));
      pieces.push_back(&piece);
    }
    runner = &scene.Object("runner", Vec3(3, 0.5f, -2));
    scene.Sphere(*runner, 0.4f, /*trigger=*/true);
    runnerBody = &scene.AddBody(*runner, true);
    runner->AddComponent<Mover>().delta = Vec3(0, 0, 0.1f);
    gate = &scene.Object("gate", Vec3(3, 0.5f, 1));
    scene.Box(*gate, Vec3(2, 2, 0.5f), /*trigger=*/true);
  }

  PhysicsScene scene;
  SceneObject* crate;
  Body* crateBody;
  std::vector<SceneObject*> pieces;
  SceneObject* runner;
  Body* runnerBody;
  SceneObject* gate;
};

struct Change {
  const char* name;
  std::function<void(Scene&)> make;
};

void PrintTo(const Change& change, std::ostream* out) {
  *out << change.name;
}

class WorldBookkeeping : public ::testing::TestWithParam<Change> {};

TEST_P(WorldBookkeeping, HoldsThroughTheChange) {
  Scene s;
  PhysicsWorld& world = s.scene.engine.GetPhysics();
  s.scene.RunSteps(20);  // the crate lands, the runner meets the gate
  ASSERT_EQ(world.Validate(), "");
  GetParam().make(s);
  EXPECT_EQ(world.Validate(), "");
  s.scene.RunSteps(30);  // each step checks it too
  EXPECT_EQ(world.Validate(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Changes, WorldBookkeeping,
    ::testing::Values(
        // Several move, so several wait on the change list; the first of them leaves.
        Change{"ListedCollidersLeave",
               [](Scene& s) {
                 for (SceneObject* piece : s.pieces)
                   piece->GetTransform().Translate(Vec3(0, 0.01f, 0));
                 s.pieces[0]->SetActive(false);
                 s.pieces[2]->SetActive(false);
               }},
        Change{"AStaticPieceGetsABody", [](Scene& s) { s.scene.AddBody(*s.pieces[1], false); }},
        Change{"ACrateBoxLeaves",
               [](Scene& s) { s.crate->GetTransform().Children()[0]->Object().SetActive(false); }},
        Change{"TheCrateTurnsKinematicAndBack",
               [](Scene& s) {
                 s.crateBody->isKinematic = true;
                 s.scene.RunSteps(1);
                 s.crateBody->isKinematic = false;
               }},
        Change{"TheRunnerLosesItsBody", [](Scene& s) { s.runnerBody->SetEnabled(false); }},
        Change{"AShapeGrows",
               [](Scene& s) { s.pieces[3]->GetComponent<BoxCollider>()->size = Vec3(2, 2, 2); }},
        Change{"TheGateLeavesMidContact", [](Scene& s) { s.gate->SetActive(false); }},
        Change{"TheGateLeavesAndComesBack",
               [](Scene& s) {
                 s.gate->SetActive(false);
                 s.scene.RunSteps(1);
                 s.gate->SetActive(true);
               }},
        Change{"APieceLeavesAsTheRunnerTouchesIt",
               [](Scene& s) {
                 s.scene.Log(*s.runner).onBegin = [&s](Collider& other) {
                   if (&other.Object() != s.gate) other.Object().SetActive(false);
                 };
               }},
        Change{"EverythingGoes",
               [](Scene& s) {
                 for (SceneObject* object : s.scene.engine.AllObjects())
                   if (!object->Parent() && object->Name() != "counter")
                     s.scene.engine.DestroyImmediate(*object);
               }}),
    [](const ::testing::TestParamInfo<Change>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace thumparo
