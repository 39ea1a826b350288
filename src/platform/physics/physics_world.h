// The physics world: colliders, bodies, ray casts and trigger contacts.
//
// The engine calls Step() once per physics step (0.02 s of game time), after the components'
// OnPhysicsStep hooks; Step advances the simulation and then delivers trigger begin/stay/end to
// the components of both objects of each contact (Engine::DeliverTrigger).
#pragma once

namespace thumparo {

class Engine;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void Step(float seconds);

 private:
  Engine& engine_;
};

}  // namespace thumparo
