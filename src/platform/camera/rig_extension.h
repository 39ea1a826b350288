// An extension of a rig camera: a component on the rig camera's object that adjusts the camera
// state after each pipeline stage (for instance, holding the camera's x after the Body stage has
// placed it). The rig calls PostPipelineStage on every enabled extension of its object, in the
// object's component order, after each stage of every frame it runs. An exception thrown by an
// extension is logged as one error line; the pipeline goes on.
#pragma once

#include "platform/camera/camera_state.h"
#include "platform/core/component.h"

namespace thumparo {

class RigCamera;

class RigExtension : public Component {
 public:
  virtual void PostPipelineStage(RigCamera& rigCamera, RigStage stage, CameraState& state,
                                 float deltaTime) = 0;
};

}  // namespace thumparo
