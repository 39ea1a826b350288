#include "platform/physics/physics_world.h"

namespace thumparo {

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float seconds) {
  (void)seconds;
}

}  // namespace thumparo
