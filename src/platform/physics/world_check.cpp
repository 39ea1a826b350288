// The rules that tie the world's owners together, checked beside each owner's own.
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/physics/world_state.h"

namespace thumparo::physics_detail {

std::string WorldState::Validate() const {
  // The owners' own rules come first, so a fault inside one is named before the links between them
  // are followed.
  for (const std::string& problem : {colliders.Validate(), bodies.Validate(), triggers.Validate()})
    if (!problem.empty()) return problem;
  for (const auto& slot : colliders.InWorld()) {
    const std::string name = "collider slot " + std::to_string(slot->Index());
    if (const BodySlot* body = slot->body) {
      // The index is bounded before it is used; comparing pointers then catches a place that holds
      // another body.
      if (body->Index() >= bodies.Count() || bodies.InWorld()[body->Index()].get() != body)
        return name + " is bound to a body not in the world";
      if (std::find(body->bound.begin(), body->bound.end(), slot.get()) == body->bound.end())
        return name + " is bound to a body that does not list it";
    }
    // BuildRigid gives out child indices and DestroyRigid sets them back to -1. The rigid is
    // tested rather than the compound because a lone collider can have index 0 with no compound
    // around it.
    if (slot->childIndex >= 0 && (!slot->body || !slot->body->rigid))
      return name + " has a place in a compound that is not there";
    if (const btCollisionObject* object = slot->object.get()) {
      if (object->getUserIndex() != kColliderObject || object->getUserPointer() != slot.get())
        return name + "'s Bullet object points elsewhere";
      // AddEntering gives each new object its handle before Sync ends, so a slot with no rebuild
      // pending has one.
      if (!slot->dirty && !object->getBroadphaseHandle())
        return name + "'s Bullet object is in no broadphase";
    }
  }
  for (const auto& body : bodies.InWorld())
    for (const ColliderSlot* bound : body->bound)
      if (bound->body != body.get())
        return "body slot " + std::to_string(body->Index()) + " binds a collider bound elsewhere";
  if (!entering.empty()) return "colliders wait to enter Bullet between syncs";
  return "";
}

}  // namespace thumparo::physics_detail
