#include "level/camera_shake.h"

#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace thumparo {

void CameraShake::OnCreate() {
  if (!camTransform) camTransform = &GetTransform();
}

void CameraShake::OnEnable() {
  originalPos = camTransform->LocalPosition();
}

void CameraShake::OnDisable() {
  // Also on the way out of the scene, when the shaken transform may be gone first.
  if (camTransform) camTransform->SetLocalPosition(originalPos);
}

void CameraShake::OnFrame() {
  Transform& shaken = *camTransform;
  // A frozen frame (a pause, a hit-stop) holds the jitter where it is.
  if (GetTime().frameTime <= 0) return;
  if (shakeDuration > 0) {
    shaken.SetLocalPosition(originalPos + GetRandom().InsideUnitSphere() * shakeAmount);
    shakeDuration -= GetTime().frameTime * decreaseFactor;
  } else {
    shakeDuration = 0;
    shaken.SetLocalPosition(originalPos);
  }
}

}  // namespace thumparo
