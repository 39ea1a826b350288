// A gate of two leaves that a floor button opens (D_Rotate turns the leaves apart and switches
// their colliders off, so the player passes at once), or, with otherCollider set, a single
// leaf swinging back and forth for ever.
#pragma once

#include "platform/core/component.h"

namespace thumparo {

class MeshCollider;

class Obstacle_D : public Component {
 public:
  static inline Ref<Obstacle_D> instance;

  Ref<Transform> ob1;
  Ref<Transform> ob2;
  Ref<MeshCollider> oc1;
  Ref<MeshCollider> oc2;
  bool otherCollider = false;

  void OnCreate() override;
  void OnFirstFrame() override;
  void D_Rotate();
};

}  // namespace thumparo
