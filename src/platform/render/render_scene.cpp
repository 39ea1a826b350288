/*
 * Holds the scene's sky and fog, picks its main camera and reserves room in the registries up
 * front; ResetEnvironment puts sky and fog back to their defaults but leaves the registries alone.
 */
#include "platform/render/render_scene.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/render/camera.h"

namespace thumparo {

RenderScene::RenderScene(Engine& engine) : engine_(engine) {
  // Room for what a level shows late (the ladder's labels, the end's cameras, bursts), so showing
  // it allocates nothing.
  particleEffects.Reserve(64);
  cameras.Reserve(8);
  labels.Reserve(128);
  rigCameras.Reserve(8);
}
RenderScene::~RenderScene() = default;

void RenderScene::SetFogDistances(float start, float end) {
  // Negated comparisons make NaN fail too; 0 to 0 is refused, 0 to 1 passes.
  if (!(start >= 0) || !(end > start)) {
    engine_.GetLog().Error("fog distances " + std::to_string(start) + " to " + std::to_string(end) +
                           " are not a range ahead of the camera; kept " +
                           std::to_string(fogStart_) + " to " + std::to_string(fogEnd_));
    return;
  }
  fogStart_ = start;
  fogEnd_ = end;
}

void RenderScene::ResetEnvironment() {
  skyMaterial_.reset();
  fogEnabled_ = false;
  fogColor_ = kDefaultFogColor;
  fogStart_ = kDefaultFogStart;
  fogEnd_ = kDefaultFogEnd;
}

Camera* RenderScene::MainCamera() const {
  for (Camera* camera : cameras.Items())
    if (camera->Object().CompareTag(kMainCameraTag)) return camera;
  // With untagged cameras A, B and C listed in that order, disabling A makes C the fallback, since
  // the last entry fills the gap.
  return cameras.Items().empty() ? nullptr : cameras.Items().front();
}

}  // namespace thumparo
