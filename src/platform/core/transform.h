// Where a scene object is: local position, rotation and scale relative to its parent, and the
// world pose derived from the chain of parents. Every scene object has exactly one Transform, its
// first component; it is destroyed only with its object.
//
// World values are cached and recomputed lazily; a change marks the transform and its whole
// subtree as moved and bumps WorldVersion(), which the physics and the renderer use to see
// what moved. Watchers of a transform (the physics world's colliders) are told at once, so they
// need not look at what stood still.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace thumparo {

// Told whenever a watched transform's world pose may have changed: its own change, an
// ancestor's, or a new parent. It must not change transforms from there.
class TransformWatcher {
 public:
  virtual ~TransformWatcher() = default;
  virtual void TransformMoved() = 0;

 private:
  friend class Transform;
  TransformWatcher* nextWatcher_ = nullptr;
};

class Transform final : public Component {
 public:
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vec3& position);
  Quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quat& rotation);
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(const Vec3& scale);
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

  Vec3 Position() const;
  void SetPosition(const Vec3& position);
  Quat Rotation() const;
  void SetRotation(const Quat& rotation);
  Vec3 EulerAngles() const { return EulerFromQuat(Rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
  // The product of the scales up the chain (exact only without rotated non-uniform parents).
  Vec3 LossyScale() const;

  Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
  Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
  Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }

  const Mat4& LocalToWorld() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;

  void Translate(const Vec3& worldDelta) { SetPosition(Position() + worldDelta); }
  // Turns about the object's own axes by Euler angles in degrees.
  void RotateLocal(const Vec3& degrees) {
    SetLocalRotation(localRotation_ * QuatFromEuler(degrees));
  }

  Transform* Parent() const { return parent_; }
  // Re-parents; keepWorld keeps the world pose, otherwise the local values stay. Null makes
  // the object a root. A parent inside this transform's own subtree is refused.
  void SetParent(Transform* parent, bool keepWorld = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  // The child at `index`; throws std::out_of_range when there is none.
  Transform& Child(int index) const;
  const std::vector<Transform*>& Children() const { return children_; }
  bool IsChildOf(const Transform& ancestor) const;

  uint64_t WorldVersion() const { return worldVersion_; }
  // Counts every change of parent of every transform: a cache of what a transform's ancestors
  // give it is stale once the count has moved.
  static uint64_t ParentChanges() { return parentChanges_; }
  // A watcher is told of every move until it is removed (before it or this transform goes).
  void AddWatcher(TransformWatcher& watcher);
  void RemoveWatcher(TransformWatcher& watcher);

 private:
  friend class ObjectLifecycle;
  friend class SceneObject;

  void MarkMoved();
  void Refresh() const;
  void DetachFromParent();

  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{kIdentityRotation};
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  TransformWatcher* watchers_ = nullptr;

  mutable bool dirty_ = true;
  mutable bool localDirty_ = true;
  mutable Mat4 local_{1.0f};  // from the local values, while localDirty_ is false
  mutable Mat4 world_{1.0f};
  mutable Quat worldRotation_{kIdentityRotation};
  uint64_t worldVersion_ = 1;
  static inline uint64_t parentChanges_ = 0;
};

}  // namespace thumparo
