// One of the engine's per-hook lists: the components that run one hook, in the order they joined.
//
// A component is on a list at most once; joining again does nothing. Leaving blanks its entry
// instead of moving the others, so a pass over the list that is under way sees every entry at
// the place it had, and Compact closes the gaps later, keeping the order. Each component keeps
// where it stands on each list, so joining and leaving cost the same however long the list is.
#pragma once

#include <cstddef>
#include <vector>

namespace thumparo {

class Component;

// The lists a component can stand on; the value is its place in Component::hookPlaces_.
enum class HookListId : size_t { FirstFrame, PhysicsStep, Frame, LateFrame };

class HookList {
 public:
  explicit HookList(HookListId id) : id_(static_cast<size_t>(id)) {}
  HookList(const HookList&) = delete;
  HookList& operator=(const HookList&) = delete;

  void Add(Component& component);
  // Blanks the component's entry; nothing when it is not on the list.
  void Remove(Component& component);
  bool Contains(const Component& component) const;

  // Entries by place, blanks (null) included; the size grows when a pass adds to the list.
  size_t Size() const { return items_.size(); }
  Component* At(size_t place) const { return items_[place]; }
  // Blanks the entry at `place` and hands its component over.
  Component* Take(size_t place);

  // Closes the gaps, keeping the order; nothing when no entry was blanked.
  void Compact();
  // Empties the list (its components must still exist).
  void Clear();
  // Room for `more` entries beyond those it holds, so they join without allocating.
  void KeepRoom(size_t more) { items_.reserve(items_.size() + more); }

 private:
  std::vector<Component*> items_;
  size_t id_;
  bool blanked_ = false;
};

}  // namespace thumparo
