// Trigger contacts: the pairs that really penetrate after a step, turned into begin, stay and
// end for both sides.
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/core/engine_parts.h"
#include "platform/core/object_lifecycle.h"
#include "platform/physics/world_state.h"

namespace thumparo::physics_detail {

ColliderSlot* WorldState::SlotOf(const btCollisionObject* object, int childIndex) {
  if (object->getUserIndex() == kColliderObject)
    return static_cast<ColliderSlot*>(object->getUserPointer());
  if (object->getUserIndex() == kBodyObject) {
    auto* body = static_cast<BodySlot*>(object->getUserPointer());
    // A body of one collider is that collider's shape itself: Bullet names no child.
    if (!body->compound && body->children.size() == 1) return body->children[0];
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < body->children.size())
      return body->children[childIndex];
  }
  return nullptr;
}

void WorldState::ReadTriggerManifold(const btPersistentManifold& manifold) {
  const btCollisionObject* a = manifold.getBody0();
  const btCollisionObject* b = manifold.getBody1();
  for (int p = 0; p < manifold.getNumContacts(); ++p) {
    const btManifoldPoint& point = manifold.getContactPoint(p);
    if (point.getDistance() >= 0) continue;
    ColliderSlot* first = SlotOf(a, point.m_index0);
    ColliderSlot* second = SlotOf(b, point.m_index1);
    if (!first || !second || first->body == second->body) continue;
    if (!first->triggerSeen && !second->triggerSeen) continue;
    Collider* x = first->collider;
    Collider* y = second->collider;
    if (y->serial_ < x->serial_) std::swap(x, y);
    // A manifold's points mostly name the same two colliders: keep one of a run.
    const TriggerPair pair{x->serial_, y->serial_, x, y};
    if (!found.empty() && found.back() == pair) continue;
    found.push_back(pair);
  }
}

void WorldState::ClearTriggerManifoldsOf(const std::vector<const btCollisionObject*>& objects) {
  const int manifolds = dispatcher->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
    const btCollisionObject* a = manifold->getBody0();
    const btCollisionObject* b = manifold->getBody1();
    if (a->hasContactResponse() && b->hasContactResponse()) continue;
    if (std::find(objects.begin(), objects.end(), a) != objects.end() ||
        std::find(objects.begin(), objects.end(), b) != objects.end())
      manifold->clearManifold();
  }
}

void WorldState::FindTriggerPairs() {
  found.clear();
  // Bullet keeps a manifold for every pair whose boxes overlap; the contact distances in it say
  // whether the shapes themselves penetrate.
  const int manifolds = dispatcher->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
    const btCollisionObject* a = manifold->getBody0();
    const btCollisionObject* b = manifold->getBody1();
    if (a->hasContactResponse() && b->hasContactResponse()) continue;  // no trigger in it
    ReadTriggerManifold(*manifold);
    // A kept point is re-measured along its old normal, so a shape passing right through would
    // read as ever deeper: start afresh each step. A pair of two resting objects is not tested
    // again until one wakes, so it keeps its points (they cannot have moved).
    if (a->isActive() || b->isActive()) manifold->clearManifold();
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());

  // Begins, then stays, then ends, each in pair order: a contact that goes on is heard before
  // one that ends in the same step.
  events.clear();
  stays.clear();
  ends.clear();
  auto add = [](std::vector<TriggerEvent>& to, const TriggerPair& pair, TriggerPhase phase) {
    to.push_back(
        {pair.first, pair.second, pair.first->registration_, pair.second->registration_, phase});
  };
  size_t was = 0;
  size_t now = 0;
  while (was < pairs.size() || now < found.size()) {
    if (now == found.size() || (was < pairs.size() && pairs[was] < found[now])) {
      add(ends, pairs[was++], TriggerPhase::End);
    } else if (was == pairs.size() || found[now] < pairs[was]) {
      add(events, found[now++], TriggerPhase::Begin);
    } else {
      add(stays, found[now++], TriggerPhase::Stay);
      ++was;
    }
  }
  events.insert(events.end(), stays.begin(), stays.end());
  events.insert(events.end(), ends.begin(), ends.end());
  pairs.swap(found);
}

void WorldState::DeliverTriggerEvents() {
  // Hooks may take colliders out of the world or put new ones in; `events` is not touched by
  // either, and each delivery first checks that both colliders are still in.
  for (size_t i = 0; i < events.size(); ++i) {
    const TriggerEvent event = events[i];
    DeliverTo(event, true);
    DeliverTo(event, false);
  }
  events.clear();
}

void WorldState::DeliverTo(const TriggerEvent& event, bool firstReceives) {
  auto inWorld = [&event] {
    return event.first->slot_ && event.first->registration_ == event.firstRegistration &&
           event.second->slot_ && event.second->registration_ == event.secondRegistration;
  };
  if (!inWorld()) return;
  Collider& receiver = firstReceives ? *event.first : *event.second;
  Collider& other = firstReceives ? *event.second : *event.first;
  const BodySlot* body = receiver.slot_->body;
  Ref<SceneObject> bodyObject(body ? &body->body->Object() : nullptr);
  ObjectLifecycle& objects = EngineParts::ObjectsOf(engine);
  objects.DeliverTrigger(receiver.Object(), event.phase, other);
  if (bodyObject && bodyObject.Get() != &receiver.Object() && inWorld())
    objects.DeliverTrigger(*bodyObject, event.phase, other);
}

void WorldState::ForgetPairsOf(const Collider& collider) {
  std::erase_if(pairs, [&collider](const TriggerPair& pair) {
    return pair.first == &collider || pair.second == &collider;
  });
}

}  // namespace thumparo::physics_detail
