// Tiny physics scenes built in code: objects with colliders and bodies, a contact journal, and
// a mover that pushes an object a fixed way every physics step.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/body.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/primitive_colliders.h"
#include "support/recorder.h"

namespace thumparo::testing {

// Writes "<step> <object> <phase> <other object>" for every trigger contact its object hears.
class ContactLog : public Component {
 public:
  std::vector<std::string>* journal = nullptr;
  const int* step = nullptr;
  std::function<void(Collider&)> onBegin;

  void OnTriggerBegin(Collider& other) override {
    Note("begin", other);
    if (onBegin) onBegin(other);
  }
  void OnTriggerStay(Collider& other) override { Note("stay", other); }
  void OnTriggerEnd(Collider& other) override { Note("end", other); }

 private:
  void Note(const char* phase, Collider& other) {
    journal->push_back((step ? std::to_string(*step) + " " : std::string()) + Object().Name() +
                       " " + phase + " " + other.Object().Name());
  }
};

// Counts physics steps; created first, so its count is current when contacts arrive.
class StepCounter : public Component {
 public:
  int steps = 0;
  void OnPhysicsStep() override { ++steps; }
};

// Moves its object by `delta` every physics step, directly or through its Body, and turns it
// by `turn` (Euler degrees about its own axes).
class Mover : public Component {
 public:
  Vec3 delta{0, 0, 0};
  Vec3 turn{0, 0, 0};
  bool throughBody = false;
  void OnPhysicsStep() override {
    if (turn != Vec3(0, 0, 0)) GetTransform().RotateLocal(turn);
    if (throughBody)
      GetComponent<Body>()->MovePosition(GetTransform().Position() + delta);
    else
      GetTransform().Translate(delta);
  }
};

class PhysicsScene {
 public:
  // Every step checks the physics world's bookkeeping: a broken rule throws out of the step.
  PhysicsScene() {
    engine.GetPhysics().ValidateEachStep(true);
    counter_ = &engine.CreateObject("counter").AddComponent<StepCounter>();
  }

  SceneObject& Object(const std::string& name, const Vec3& position, Transform* parent = nullptr) {
    SceneObject& object = engine.CreateObject(name, parent);
    object.GetTransform().SetPosition(position);
    return object;
  }
  BoxCollider& Box(SceneObject& object, const Vec3& size, bool trigger = false) {
    auto& box = object.AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return box;
  }
  SphereCollider& Sphere(SceneObject& object, float radius, bool trigger = false) {
    auto& sphere = object.AddComponent<SphereCollider>();
    sphere.radius = radius;
    sphere.isTrigger = trigger;
    return sphere;
  }
  Body& AddBody(SceneObject& object, bool kinematic) {
    auto& body = object.AddComponent<Body>();
    body.isKinematic = kinematic;
    return body;
  }
  ContactLog& Log(SceneObject& object) {
    auto& log = object.AddComponent<ContactLog>();
    log.journal = &journal;
    log.step = &counter_->steps;
    return log;
  }
  // A static ground whose top is at y = 0.
  SceneObject& Ground() {
    SceneObject& ground = Object("ground", Vec3(0, -0.5f, 0));
    Box(ground, Vec3(40, 1, 40));
    return ground;
  }

  int Steps() const { return counter_->steps; }
  // Runs frames of 1/60 s until `steps` more physics steps have run.
  void RunSteps(int steps) {
    const int target = Steps() + steps;
    while (Steps() < target) engine.Step(1.0 / 60.0);
  }
  void RunSeconds(double seconds) { StepFrames(engine, static_cast<int>(seconds * 60 + 0.5)); }

  Engine engine;
  std::vector<std::string> journal;

 private:
  StepCounter* counter_;
};

}  // namespace thumparo::testing
