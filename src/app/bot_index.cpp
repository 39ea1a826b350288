// What the bot keeps of the level between frames: its crowd members and diamonds indexed by z
// once a level, so each frame walks only those within reach, and the world boxes of colliders
// that have not moved since they were last measured.
#include <algorithm>

#include "app/bot.h"
#include "level/diamond.h"
#include "level/enemy.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"

namespace thumparo {

template <class List>
void Bot::ZIndex::Build(const List& list) {
  byZ_.clear();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i]) byZ_.emplace_back(list[i]->GetTransform().Position().z, static_cast<uint32_t>(i));
  std::sort(byZ_.begin(), byZ_.end());
  window_.clear();
  window_.reserve(byZ_.size());
}

std::span<const Bot::ZIndex::Entry> Bot::ZIndex::Range(float from, float to) const {
  const auto below = [](const Entry& entry, float z) { return entry.first < z; };
  const auto above = [](float z, const Entry& entry) { return z < entry.first; };
  const auto begin = std::lower_bound(byZ_.begin(), byZ_.end(), from, below);
  const auto end = std::upper_bound(begin, byZ_.end(), to, above);
  return {begin, end};
}

const std::vector<uint32_t>& Bot::ZIndex::Window(float from, float to) {
  window_.clear();
  // Survey order follows the track, so the window comes nearly in order: an insertion sort
  // has little to do.
  for (const Entry& entry : Range(from, to)) {
    window_.push_back(entry.second);
    for (size_t i = window_.size() - 1; i > 0 && window_[i] < window_[i - 1]; --i)
      std::swap(window_[i], window_[i - 1]);
  }
  return window_;
}

const Bounds& Bot::BoundsOf(const Collider& collider, BoxCache& cache) {
  const Mat4& world = collider.GetTransform().LocalToWorld();
  const ColliderShape shape = collider.Shape();
  const Vec3 center = collider.center;
  if (cache.collider != &collider || cache.world != world || !(cache.shape == shape) ||
      cache.center != center) {
    cache.collider = &collider;
    cache.world = world;
    cache.shape = shape;
    cache.center = center;
    cache.bounds = WorldBounds(collider);
  }
  return cache.bounds;
}

void Bot::IndexItems() {
  members_.Build(survey_.members);
  diamonds_.Build(survey_.diamonds);
}

}  // namespace thumparo
