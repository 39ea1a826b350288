// A crowd member: records the main colour of its body's material on creation; the player's
// contact rules compare it with the player's colour and then deactivate the member.
#pragma once

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace thumparo {

class SkinnedRenderer;

class Enemy final : public Component {
 public:
  Ref<SkinnedRenderer> skmr;
  Color myColor{0, 0, 0, 0};

  void OnCreate() override;
  void Deactivate();
};

}  // namespace thumparo
