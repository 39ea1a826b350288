/*
 * Gives each entering body a slot, spare or new, and keeps the slots in a gapless array where each
 * knows its index, so removal needs no search. Enter and Leave link and unlink body and slot and
 * mark the cached dynamic list stale; Dynamic rebuilds it on request.
 */
#include "platform/physics/body_registry.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/physics/body.h"
#include "platform/physics/slots.h"

namespace thumparo::physics_detail {

namespace {
constexpr size_t kSpareBodies = 8;
}  // namespace

BodyRegistry::BodyRegistry() {
  // A few bodies' slots from the start, for the bodies that first enter in a running level (a
  // crown the runner puts on); a body that leaves gives its slot back while there is room.
  spare_.reserve(kSpareBodies);
  for (size_t i = 0; i < kSpareBodies; ++i) spare_.push_back(std::make_unique<BodySlot>());
}

// Defined here because destroying the owned slots needs the full BodySlot type, which the header
// only declares.
BodyRegistry::~BodyRegistry() = default;

BodySlot& BodyRegistry::Enter(Body& body) {
  std::unique_ptr<BodySlot> slot;
  if (spare_.empty()) {
    slot = std::make_unique<BodySlot>(body);
  } else {
    slot = std::move(spare_.back());
    spare_.pop_back();
    slot->Reuse(body);
  }
  slot->index_ = slots_.size();
  body.slot_ = slot.get();
  // Taken before the move below leaves `slot` null; the BodySlot itself stays put when the vector
  // grows.
  BodySlot& entered = *slot;
  slots_.push_back(std::move(slot));
  dynamicStale_ = true;
  // Room for every body, so making the list again never allocates in a running level.
  if (dynamic_.capacity() < slots_.size())
    dynamic_.reserve(std::max(slots_.size(), 2 * dynamic_.capacity()));
  return entered;
}

void BodyRegistry::Leave(BodySlot& slot) {
  slot.body->slot_ = nullptr;
  const size_t index = slot.index_;
  // With slots 0 to 4, removing 1 brings slot 4 to place 1 and rewrites its index; removing 4
  // swaps it with itself.
  std::swap(slots_[index], slots_.back());
  slots_[index]->index_ = index;
  // When the spares are full, the pop below destroys the slot, so its reference is dead after
  // Leave.
  if (spare_.size() < spare_.capacity()) spare_.push_back(std::move(slots_.back()));
  slots_.pop_back();
  dynamicStale_ = true;
}

const std::vector<BodySlot*>& BodyRegistry::Dynamic() {
  // Leave does not touch dynamic_, so until this rebuild it can still hold a departed slot's
  // pointer.
  if (dynamicStale_) {
    dynamic_.clear();
    for (auto& slot : slots_)
      if (!slot->kinematic) dynamic_.push_back(slot.get());
    dynamicStale_ = false;
  }
  return dynamic_;
}

std::string BodyRegistry::Validate() const {
  size_t dynamic = 0;
  for (size_t i = 0; i < slots_.size(); ++i) {
    const BodySlot& slot = *slots_[i];
    const std::string name = "body slot " + std::to_string(i);
    if (slot.index_ != i) return name + " says it stands at " + std::to_string(slot.index_);
    if (slot.body->slot_ != &slot) return "the body of " + name + " names another slot";
    if (slot.kinematic && (slot.rigid || !slot.children.empty()))
      return name + " is kinematic but has a rigid body or compound children";
    if (slot.rigid && slot.rigidDirty) return name + " has a rigid body still to be built";
    for (size_t c = 0; c < slot.children.size(); ++c) {
      if (std::find(slot.bound.begin(), slot.bound.end(), slot.children[c]) == slot.bound.end())
        return name + "'s child " + std::to_string(c) + " is not bound to it";
      if (slot.rigid && slot.children[c]->childIndex != static_cast<int>(c))
        return name + "'s child " + std::to_string(c) + " does not know its place";
    }
    for (size_t b = 0; b < slot.bound.size(); ++b)
      if (std::find(slot.bound.begin() + static_cast<std::ptrdiff_t>(b) + 1, slot.bound.end(),
                    slot.bound[b]) != slot.bound.end())
        return name + " binds a collider twice";
    if (!slot.kinematic) {
      // `dynamic` counts the non-kinematic slots so far, which is also this slot's expected place:
      // for dynamic, kinematic, dynamic, slot 2 must stand at dynamic_[1].
      if (!dynamicStale_ && (dynamic >= dynamic_.size() || dynamic_[dynamic] != &slot))
        return "the dynamic bodies' list misses " + name;
      ++dynamic;
    }
  }
  // The loop finds missing or misplaced entries; only the final count shows extra ones at the end.
  if (!dynamicStale_ && dynamic != dynamic_.size())
    return "the dynamic bodies' list holds bodies no longer dynamic or in the world";
  if (dynamic_.capacity() < slots_.size())
    return "the dynamic bodies' list has no room for every body";
  return "";
}

}  // namespace thumparo::physics_detail
