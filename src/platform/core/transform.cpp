/*
 * Stores each pose relative to its parent and works out world values when they are asked for.
 * Setters write local values and call MarkMoved, which makes the subtree stale and tells watchers;
 * readers go through Refresh, which climbs the parents and recomputes what is stale. World-space
 * setters convert into the parent's space and then use the local setters.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>
#include <string>

#include "platform/core/scene_object.h"

namespace thumparo {

void Transform::SetLocalPosition(const Vec3& position) {
  localPosition_ = position;
  localDirty_ = true;
  MarkMoved();
}

void Transform::SetLocalRotation(const Quat& rotation) {
  // Repeated turns multiply quaternions and gather rounding; one that isn't of unit length would
  // distort the matrix.
  localRotation_ = glm::normalize(rotation);
  localDirty_ = true;
  MarkMoved();
}

void Transform::SetLocalScale(const Vec3& scale) {
  localScale_ = scale;
  localDirty_ = true;
  MarkMoved();
}

void Transform::MarkMoved() {
  ++worldVersion_;
  for (TransformWatcher* watcher = watchers_; watcher; watcher = watcher->nextWatcher_)
    watcher->TransformMoved();
  if (dirty_) {
    // Already stale: the subtree is stale too, but its versions must still move.
    for (Transform* child : children_) child->MarkMoved();
    return;
  }
  dirty_ = true;
  for (Transform* child : children_) child->MarkMoved();
}

void Transform::AddWatcher(TransformWatcher& watcher) {
  // The link lives in the watcher itself, so a watcher can be in one transform's list at a time.
  watcher.nextWatcher_ = watchers_;
  watchers_ = &watcher;
}

void Transform::RemoveWatcher(TransformWatcher& watcher) {
  // Walking the links rather than the watchers lets the first entry be removed like the others. A
  // watcher not in the list is left as it is.
  for (TransformWatcher** at = &watchers_; *at; at = &(*at)->nextWatcher_) {
    if (*at == &watcher) {
      *at = watcher.nextWatcher_;
      watcher.nextWatcher_ = nullptr;
      return;
    }
  }
}

void Transform::Refresh() const {
  if (!dirty_) return;
  // A child carried by a moving parent (a blade on its turning hub) keeps its local matrix.
  if (localDirty_) {
    // Applied from right to left: scale, then rotation, then translation.
    local_ = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
             glm::scale(Mat4(1.0f), localScale_);
    localDirty_ = false;
  }
  const Mat4& local = local_;
  // Both parent calls refresh the parent first, so the climb ends at the first ancestor that is up
  // to date. Rotation is carried separately because the world matrix also holds scale.
  if (parent_) {
    world_ = parent_->LocalToWorld() * local;
    worldRotation_ = glm::normalize(parent_->Rotation() * localRotation_);
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

const Mat4& Transform::LocalToWorld() const {
  Refresh();
  return world_;
}

Vec3 Transform::Position() const {
  Refresh();
  return Vec3(world_[3]);
}

void Transform::SetPosition(const Vec3& position) {
  if (!parent_) {
    SetLocalPosition(position);
    return;
  }
  // Under an unturned, unscaled parent at (10, 0, 0), world (12, 0, 0) becomes local (2, 0, 0).
  SetLocalPosition(Vec3(glm::inverse(parent_->LocalToWorld()) * Vec4(position, 1.0f)));
}

Quat Transform::Rotation() const {
  Refresh();
  return worldRotation_;
}

void Transform::SetRotation(const Quat& rotation) {
  if (!parent_) {
    SetLocalRotation(rotation);
    return;
  }
  SetLocalRotation(glm::inverse(parent_->Rotation()) * rotation);
}

Vec3 Transform::LossyScale() const {
  Vec3 scale = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) scale *= t->localScale_;
  return scale;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
  return Vec3(LocalToWorld() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  return Vec3(glm::inverse(LocalToWorld()) * Vec4(world, 1.0f));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // The walk starts at this transform, so it counts as its own child; SetParent relies on that to
  // refuse itself as parent.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  ++parentChanges_;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == parent_) return;
  // A parent from the own subtree would close a loop, and the walks up and down the tree would not
  // end.
  if (parent && parent->IsChildOf(*this)) return;
  // Read before detaching, while the old parent still gives the world pose.
  const Vec3 worldPosition = Position();
  const Quat worldRotation = Rotation();
  const Vec3 worldScale = LossyScale();
  DetachFromParent();
  // DetachFromParent counts nothing for a root, so the change is counted here too. A move between
  // two parents adds 2; compare the count for difference, not for size.
  ++parentChanges_;
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    if (parent_) {
      localPosition_ = Vec3(glm::inverse(parent_->LocalToWorld()) * Vec4(worldPosition, 1.0f));
      localRotation_ = glm::normalize(glm::inverse(parent_->Rotation()) * worldRotation);
      const Vec3 parentScale = parent_->LossyScale();
      // Divides by the size and then puts the sign back: world scale 6 under parent scale -2 gives
      // 6 / 2 * -1 = -3. The floor of 1e-6 prevents division by zero, and the tiny offset gives a
      // zero scale the sign +1.
      localScale_ = worldScale / glm::max(glm::abs(parentScale), Vec3(1e-6f)) *
                    glm::sign(parentScale + Vec3(1e-12f));
    } else {
      localPosition_ = worldPosition;
      localRotation_ = worldRotation;
      localScale_ = worldScale;
    }
  }
  localDirty_ = true;
  dirty_ = false;  // force the subtree walk below to re-mark everything
  MarkMoved();
  Object().OnParentChanged();
}

Transform& Transform::Child(int index) const {
  if (index < 0 || index >= ChildCount())
    throw std::out_of_range("no child at index " + std::to_string(index));
  return *children_[static_cast<size_t>(index)];
}

}  // namespace thumparo
