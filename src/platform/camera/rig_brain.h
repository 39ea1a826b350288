// The brain on the real camera: in its late frame it runs the pipeline of the live rig camera
// (see RigCamera) on game time and puts the resulting pose on this object's transform, and the
// lens on its Camera when it has one. Switching to another rig camera cuts (no blend). With no
// rig camera active the transform is left alone, so plain scripts can move the camera.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace thumparo {

class RigCamera;

class RigBrain final : public Component {
 public:
  void OnLateFrame() override;

  // The active rig camera with the highest priority (most recently enabled among equals).
  RigCamera* LiveRigCamera() const;

 private:
  Ref<RigCamera> live_;
};

}  // namespace thumparo
