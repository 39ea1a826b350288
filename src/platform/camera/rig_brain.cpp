/*
 * Picks one rig camera per late frame, runs its pipeline and copies the result to this object's
 * transform and Camera.
 */
#include "platform/camera/rig_brain.h"

#include "platform/camera/rig_camera.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/render_scene.h"

namespace thumparo {

RigCamera* RigBrain::LiveRigCamera() const {
  RigCamera* best = nullptr;
  // List order does not matter: activation numbers are unique, so of two rigs at priority 10 the
  // one numbered 5 beats the one numbered 3.
  for (RigCamera* rig : GetEngine().GetRender().rigCameras.Items())
    if (!best || rig->priority > best->priority ||
        (rig->priority == best->priority && rig->ActivationOrder() > best->ActivationOrder()))
      best = rig;
  return best;
}

void RigBrain::OnLateFrame() {
  RigCamera* live = LiveRigCamera();
  if (!live) {
    live_.Reset();
    return;
  }
  // Must come before UpdatePipeline, or the new rig would glide from its own old pose instead of
  // cutting.
  if (live_.Get() != live) live->ForgetPrevious();
  live_ = live;

  Camera* camera = GetComponent<Camera>();
  // Without a Camera the pipeline starts from the default lens and only the pose is used.
  Lens cameraLens;
  if (camera) cameraLens = {camera->fieldOfView, camera->nearClipPlane, camera->farClipPlane};
  const CameraState& state = live->UpdatePipeline(GetTime().frameTime, cameraLens);

  Transform& transform = GetTransform();
  transform.SetPosition(state.FinalPosition());
  transform.SetRotation(state.FinalOrientation());
  if (camera) {
    camera->fieldOfView = state.lens.fieldOfView;
    camera->nearClipPlane = state.lens.nearClipPlane;
    camera->farClipPlane = state.lens.farClipPlane;
  }
}

}  // namespace thumparo
