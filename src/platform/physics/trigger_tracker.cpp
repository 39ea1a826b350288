// Trigger contacts: the pairs that really penetrate after a step, turned into begin, stay and
// end for both sides.
#include "platform/physics/trigger_tracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/core/engine_parts.h"
#include "platform/core/object_lifecycle.h"
#include "platform/physics/body.h"
#include "platform/physics/slots.h"

namespace thumparo::physics_detail {

namespace {
constexpr size_t kContactRoom = 256;
}  // namespace

ColliderSlot* SlotOf(const btCollisionObject* object, int childIndex) {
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

TriggerTracker::TriggerTracker() {
  // Room for a busy level's contacts from the start, so the first crowd met allocates nothing.
  for (auto* list : {&pairs_, &found_}) list->reserve(kContactRoom);
  for (auto* list : {&events_, &stays_, &ends_}) list->reserve(kContactRoom);
}

void TriggerTracker::ReadManifold(const btPersistentManifold& manifold) {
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
    const Pair pair{x->serial_, y->serial_, x, y};
    if (!found_.empty() && found_.back() == pair) continue;
    found_.push_back(pair);
  }
}

void TriggerTracker::ClearManifoldsOf(btCollisionDispatcher& dispatcher,
                                      const std::vector<const btCollisionObject*>& objects) {
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* a = manifold->getBody0();
    const btCollisionObject* b = manifold->getBody1();
    if (a->hasContactResponse() && b->hasContactResponse()) continue;
    if (std::find(objects.begin(), objects.end(), a) != objects.end() ||
        std::find(objects.begin(), objects.end(), b) != objects.end())
      manifold->clearManifold();
  }
}

void TriggerTracker::Read(btCollisionDispatcher& dispatcher) {
  found_.clear();
  // Bullet keeps a manifold for every pair whose boxes overlap; the contact distances in it say
  // whether the shapes themselves penetrate.
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* a = manifold->getBody0();
    const btCollisionObject* b = manifold->getBody1();
    if (a->hasContactResponse() && b->hasContactResponse()) continue;  // no trigger in it
    ReadManifold(*manifold);
    // A kept point is re-measured along its old normal, so a shape passing right through would
    // read as ever deeper: start afresh each step. A pair of two resting objects is not tested
    // again until one wakes, so it keeps its points (they cannot have moved).
    if (a->isActive() || b->isActive()) manifold->clearManifold();
  }
  std::sort(found_.begin(), found_.end());
  found_.erase(std::unique(found_.begin(), found_.end()), found_.end());

  // Begins, then stays, then ends, each in pair order: a contact that goes on is heard before
  // one that ends in the same step.
  events_.clear();
  stays_.clear();
  ends_.clear();
  auto add = [](std::vector<Event>& to, const Pair& pair, TriggerPhase phase) {
    to.push_back(
        {pair.first, pair.second, pair.first->registration_, pair.second->registration_, phase});
  };
  size_t was = 0;
  size_t now = 0;
  while (was < pairs_.size() || now < found_.size()) {
    if (now == found_.size() || (was < pairs_.size() && pairs_[was] < found_[now])) {
      add(ends_, pairs_[was++], TriggerPhase::End);
    } else if (was == pairs_.size() || found_[now] < pairs_[was]) {
      add(events_, found_[now++], TriggerPhase::Begin);
    } else {
      add(stays_, found_[now++], TriggerPhase::Stay);
      ++was;
    }
  }
  events_.insert(events_.end(), stays_.begin(), stays_.end());
  events_.insert(events_.end(), ends_.begin(), ends_.end());
  pairs_.swap(found_);
}

void TriggerTracker::Deliver(Engine& engine) {
  // Hooks may take colliders out of the world or put new ones in; `events_` is not touched by
  // either, and each delivery first checks that both colliders are still in.
  for (size_t i = 0; i < events_.size(); ++i) {
    const Event event = events_[i];
    DeliverTo(engine, event, true);
    DeliverTo(engine, event, false);
  }
  events_.clear();
}

void TriggerTracker::DeliverTo(Engine& engine, const Event& event, bool firstReceives) {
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

void TriggerTracker::Forget(const Collider& collider) {
  std::erase_if(pairs_, [&collider](const Pair& pair) {
    return pair.first == &collider || pair.second == &collider;
  });
}

std::string TriggerTracker::Validate() const {
  for (size_t i = 0; i < pairs_.size(); ++i) {
    const Pair& pair = pairs_[i];
    const std::string name = "trigger pair " + std::to_string(i);
    if (i > 0 && !(pairs_[i - 1] < pair)) return name + " is out of order or twice";
    if (!(pair.firstSerial < pair.secondSerial)) return name + " has the higher serial first";
    if (pair.first->serial_ != pair.firstSerial || pair.second->serial_ != pair.secondSerial)
      return name + " names colliders by serials not theirs";
    if (!pair.first->slot_ || !pair.second->slot_)
      return name + " holds a collider no longer in the world";
  }
  if (!events_.empty()) return "trigger events wait outside delivery";
  return "";
}

}  // namespace thumparo::physics_detail
