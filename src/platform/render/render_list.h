// A registry the renderer reads instead of scanning the scene. Components add themselves when
// enabled and leave when disabled; each keeps its own RenderListSlot, so adding and leaving cost
// the same for any number of entries. Leaving moves the last entry into the gap: the order is not
// the creation order, and readers must not rely on it.
#pragma once

#include <cstddef>
#include <vector>

namespace thumparo {

struct RenderListSlot {
  int index = -1;  // where the owner sits in its list; -1 when it is in none
};

template <class T>
class RenderList {
 public:
  // Adding an entry already listed does nothing.
  void Add(T& item, RenderListSlot& slot) {
    if (slot.index >= 0) return;
    slot.index = static_cast<int>(items_.size());
    items_.push_back(&item);
    slots_.push_back(&slot);
  }
  // Removing an entry not listed does nothing.
  void Remove(RenderListSlot& slot) {
    if (slot.index < 0 || slot.index >= static_cast<int>(items_.size()) ||
        slots_[slot.index] != &slot)
      return;
    const size_t at = static_cast<size_t>(slot.index);
    items_[at] = items_.back();
    slots_[at] = slots_.back();
    slots_[at]->index = static_cast<int>(at);
    items_.pop_back();
    slots_.pop_back();
    slot.index = -1;
  }

  void Reserve(size_t count) {
    items_.reserve(count);
    slots_.reserve(count);
  }

  const std::vector<T*>& Items() const { return items_; }
  size_t Size() const { return items_.size(); }

 private:
  std::vector<T*> items_;
  std::vector<RenderListSlot*> slots_;
};

}  // namespace thumparo
