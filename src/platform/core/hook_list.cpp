/*
 * Keeps each component's index in step with its entry, so that membership tests and removal need
 * no search.
 */
#include "platform/core/hook_list.h"

#include "platform/core/component.h"

namespace thumparo {

void HookList::Add(Component& component) {
  int32_t& place = component.hookPlaces_[id_];
  if (place >= 0) return;
  place = static_cast<int32_t>(items_.size());
  items_.push_back(&component);
}

void HookList::Remove(Component& component) {
  int32_t& place = component.hookPlaces_[id_];
  if (place < 0) return;
  items_[static_cast<size_t>(place)] = nullptr;
  place = -1;
  blanked_ = true;
}

bool HookList::Contains(const Component& component) const {
  return component.hookPlaces_[id_] >= 0;
}

Component* HookList::Take(size_t place) {
  Component* component = items_[place];
  if (!component) return nullptr;
  Remove(*component);
  return component;
}

// [A, null, C] becomes [A, C] and C's place goes from 2 to 1. Writing never overtakes reading, so
// it works in place.
void HookList::Compact() {
  if (!blanked_) return;
  blanked_ = false;
  size_t kept = 0;
  for (Component* component : items_) {
    if (!component) continue;
    component->hookPlaces_[id_] = static_cast<int32_t>(kept);
    items_[kept++] = component;
  }
  items_.resize(kept);
}

void HookList::Clear() {
  // A place left at 0 or above would make a later Add ignore the component.
  for (Component* component : items_)
    if (component) component->hookPlaces_[id_] = -1;
  items_.clear();
  blanked_ = false;
}

}  // namespace thumparo
