// Colliders: the shapes the physics world sees.
//
// A collider is in the physics world while it is active and enabled: it enters in OnEnable and
// leaves at once in OnDisable (deactivation and destruction included), raising no trigger end
// and nothing else from then on. Its shape is given in its object's own space, shifted by
// `center`, and scales with the transform's lossy scale (absolute values). The world follows
// the transform, `center`, `isTrigger` and the shape's fields at its next step or ray cast.
//
// A collider belongs to the nearest active, enabled Body on its object or an ancestor. Without
// one it is static: it does not fall, but it follows its transform when code moves it. A trigger
// pushes nothing; it raises contacts with the colliders it really penetrates (at least one of
// the two on a Body, and that Body not on the trigger's own object or below it). Bad shape values
// get one error line naming the object.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace thumparo {

class Body;
struct MeshColliderData;

namespace physics_detail {
class ColliderRegistry;
struct ColliderSlot;
class TriggerTracker;
struct WorldState;
}  // namespace physics_detail

// The shape of a collider, before scaling, in engine terms.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  Vec3 size{1, 1, 1};   // box: full edge lengths
  float radius = 0.5f;  // sphere, capsule
  float height = 2;     // capsule: end to end, caps included
  int axis = 1;         // capsule: 0 x, 1 y, 2 z
  const MeshColliderData* mesh = nullptr;
  bool convex = false;  // mesh: use the convex hull of the vertices

  bool operator==(const ColliderShape&) const = default;
};

class Collider;

// A field of a collider: reads as its value (`*field` or `field->x` where a plain value will not
// do); assigning it tells the physics world to look at the collider again.
template <class T>
class ColliderField {
 public:
  ColliderField(Collider* owner, T value) : owner_(owner), value_(value) {}
  ColliderField(const ColliderField&) = delete;
  ColliderField& operator=(const ColliderField& other) { return *this = other.value_; }
  ColliderField& operator=(const T& value);

  operator const T&() const { return value_; }
  const T& operator*() const { return value_; }
  const T* operator->() const { return &value_; }
  bool operator==(const T& other) const { return value_ == other; }

 private:
  Collider* owner_;
  T value_;
};

class Collider : public Component {
 public:
  ColliderField<bool> isTrigger{this, false};
  ColliderField<Vec3> center{this, Vec3(0, 0, 0)};

  virtual ColliderShape Shape() const = 0;

  // The nearest active, enabled Body on this object or an ancestor; null for a static collider.
  Body* AttachedBody() const;
  bool InWorld() const { return slot_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The shape's fields changed: the world looks at them again at its next step.
  void ShapeChanged();

 private:
  friend struct physics_detail::WorldState;
  friend class physics_detail::ColliderRegistry;
  friend class physics_detail::TriggerTracker;
  template <class T>
  friend class ColliderField;

  physics_detail::ColliderSlot* slot_ = nullptr;
  uint64_t serial_ = 0;        // order of first entry into the world; orders the contacts
  uint32_t registration_ = 0;  // bumped on every entry: contacts of an earlier stay are stale
};

// Arithmetic with a field reads its value (glm's own operators cannot see through the field).
template <class T>
T operator+(const T& a, const ColliderField<T>& b) {
  return a + *b;
}
template <class T>
T operator+(const ColliderField<T>& a, const T& b) {
  return *a + b;
}
template <class T>
T operator-(const T& a, const ColliderField<T>& b) {
  return a - *b;
}
template <class T>
T operator-(const ColliderField<T>& a, const T& b) {
  return *a - b;
}
template <class T, class S>
T operator*(const ColliderField<T>& a, const S& b) {
  return *a * b;
}
template <class T, class S>
T operator/(const ColliderField<T>& a, const S& b) {
  return *a / b;
}

template <class T>
ColliderField<T>& ColliderField<T>::operator=(const T& value) {
  value_ = value;
  owner_->ShapeChanged();
  return *this;
}

}  // namespace thumparo
