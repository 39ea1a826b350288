#include "platform/physics/collider_registry.h"

#include <algorithm>

#include "platform/physics/slots.h"

namespace thumparo::physics_detail {

namespace {
// Room on each list from the start, and to spare past the colliders in the world for those that
// first enter in a running level (a crown put on).
constexpr size_t kFirstRoom = 256;
constexpr size_t kLateColliders = 16;
}  // namespace

ColliderRegistry::ColliderRegistry() {
  changed_.reserve(kFirstRoom);
  looking_.reserve(kFirstRoom);
}

ColliderRegistry::~ColliderRegistry() = default;

ColliderSlot& ColliderRegistry::Enter(Collider& collider) {
  if (collider.serial_ == 0) collider.serial_ = ++nextSerial_;
  ++collider.registration_;
  std::unique_ptr<ColliderSlot> slot;
  if (spare_.empty()) {
    slot = std::make_unique<ColliderSlot>(collider, *this);
  } else {
    slot = std::move(spare_.back());
    spare_.pop_back();
    slot->Reuse(collider);
  }
  slot->index_ = slots_.size();
  collider.slot_ = slot.get();
  slot->transform->AddWatcher(*slot);
  Look(*slot);
  ColliderSlot& entered = *slot;
  slots_.push_back(std::move(slot));
  // Room to keep every slot once its collider leaves, so leaving never allocates; and for every
  // collider on the change list (where each stands once), so a frame in which many move does not.
  const size_t all = slots_.size() + spare_.size();
  if (spare_.capacity() < all) spare_.reserve(std::max(all, 2 * spare_.capacity()));
  for (auto* list : {&changed_, &looking_})
    if (list->capacity() < slots_.size() + kLateColliders)
      list->reserve(2 * slots_.size() + kLateColliders);
  return entered;
}

void ColliderRegistry::Leave(ColliderSlot& slot) {
  slot.transform->RemoveWatcher(slot);
  if (slot.listed_ && slot.listedAt_ < changed_.size() && changed_[slot.listedAt_] == &slot) {
    // The last one takes its place: a level's start or end, where thousands leave while listed,
    // stays linear.
    changed_[slot.listedAt_] = changed_.back();
    changed_[slot.listedAt_]->listedAt_ = slot.listedAt_;
    changed_.pop_back();
  }
  slot.listed_ = false;
  slot.collider->slot_ = nullptr;
  const size_t index = slot.index_;
  std::swap(slots_[index], slots_.back());
  slots_[index]->index_ = index;
  spare_.push_back(std::move(slots_.back()));
  slots_.pop_back();
}

void ColliderRegistry::Look(ColliderSlot& slot) {
  if (slot.listed_) return;
  slot.listed_ = true;
  slot.listedAt_ = changed_.size();
  changed_.push_back(&slot);
}

void ColliderRegistry::SortLooking() {
  looking_.swap(changed_);
  std::sort(looking_.begin(), looking_.end(),
            [](const ColliderSlot* a, const ColliderSlot* b) { return a->index_ < b->index_; });
}

std::string ColliderRegistry::Validate() const {
  for (size_t i = 0; i < slots_.size(); ++i) {
    const ColliderSlot* slot = slots_[i].get();
    if (!slot) return "collider slot " + std::to_string(i) + " is empty";
    if (slot->index_ != i)
      return "collider slot " + std::to_string(i) + " says it stands at " +
             std::to_string(slot->index_);
    if (slot->collider->slot_ != slot)
      return "the collider of slot " + std::to_string(i) + " names another slot";
    if (slot->listed_ && (slot->listedAt_ >= changed_.size() || changed_[slot->listedAt_] != slot))
      return "collider slot " + std::to_string(i) + " is listed but not where it says";
  }
  for (size_t at = 0; at < changed_.size(); ++at) {
    const ColliderSlot* slot = changed_[at];
    if (!slot->listed_ || slot->listedAt_ != at)
      return "the change list's entry " + std::to_string(at) + " does not know it is there";
    if (slot->index_ >= slots_.size() || slots_[slot->index_].get() != slot)
      return "the change list's entry " + std::to_string(at) + " is not in the world";
  }
  if (!looking_.empty()) return "the sync's list is not empty between syncs";
  for (const auto& spare : spare_)
    if (spare->listed_) return "a spare collider slot is on the change list";
  if (spare_.capacity() < slots_.size() + spare_.size())
    return "the spare slots have no room for every collider in the world";
  if (changed_.capacity() < slots_.size())
    return "the change list has no room for every collider in the world";
  return "";
}

}  // namespace thumparo::physics_detail
