// A camera-rig extension that holds the rig camera's x at m_XPosition after the body stage.
#pragma once

#include "platform/camera/rig_extension.h"

namespace thumparo {

class LockCameraX : public RigExtension {
 public:
  float m_XPosition = 1;

  void PostPipelineStage(RigCamera& rigCamera, RigStage stage, CameraState& state,
                         float deltaTime) override;
};

}  // namespace thumparo
