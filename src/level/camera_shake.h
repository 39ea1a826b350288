// Jitters camTransform around its resting local position (taken when enabled) while
// shakeDuration lasts; CameraFollow's "CameraShake" sequence enables and disables it.
#pragma once

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace thumparo {

class CameraShake : public Component {
 public:
  Ref<Transform> camTransform;
  float shakeDuration = 0;
  float shakeAmount = 0.7f;
  float decreaseFactor = 1;

  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

 private:
  Vec3 originalPos{0, 0, 0};
};

}  // namespace thumparo
