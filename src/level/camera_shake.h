// Jitters camTransform around its resting local position while shakeDuration lasts;
// CameraFollow's "CameraShake" sequence enables and disables it. The rest is taken when the
// shake is enabled and given back when it is disabled, even mid-jitter, so a run of hits
// never carries the camera away from where the first one found it.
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
  void OnDisable() override;
  void OnFrame() override;

 private:
  Vec3 originalPos{0, 0, 0};
};

}  // namespace thumparo
