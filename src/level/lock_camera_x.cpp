#include "level/lock_camera_x.h"

namespace thumparo {

void LockCameraX::PostPipelineStage(RigCamera& rigCamera, RigStage stage, CameraState& state,
                                    float deltaTime) {
  (void)rigCamera;
  (void)deltaTime;
  // Only the body stage places the camera; later stages turn and sway it around that place.
  if (stage == RigStage::Body && Enabled()) state.rawPosition.x = m_XPosition;
}

}  // namespace thumparo
