// The crown worn by the player (while enough crowd members are collected) and by the boss. It
// falls off under physics when its wearer loses; a fallen crown stays where physics leaves it.
#pragma once

#include "platform/core/component.h"

namespace thumparo {

class Body;
class Collider;

class Crown : public Component {
 public:
  static inline Ref<Crown> instance;

  Ref<Body> rb;
  Ref<Collider> myCollider;

  void OnCreate() override;
  void AcivateRigidbody();
  void Deactive();
  void Activate();
};

}  // namespace thumparo
