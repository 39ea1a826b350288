/*
 * Makes ladder steps from code through a template callback that builds a new object on each call,
 * and reads back a step's label text for callers that cannot include the 3D label's header.
 */
#include "tiny_ladder.h"

#include "level/point_cube.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_label_3d.h"

namespace thumparo::testing {

ObjectTemplate TinyStepTemplate() {
  return {[](Engine& engine) -> SceneObject& {
    SceneObject& step = engine.CreateObject("PointCube");
    step.SetActive(false);
    step.AddComponent<MeshRenderer>(MeshKind::Box)
        .SetSharedMaterial(Material::Toon("Step", colors::kWhite, colors::kWhite));
    auto& trigger = step.AddComponent<BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = Vec3(12, 5, 9.6f);
    // Half the height of 5, so the trigger stands on the step's origin.
    trigger.center = Vec3(0, 2.5f, 0);
    auto& label = engine.CreateObject("mulX", &step.GetTransform()).AddComponent<TextLabel3D>();
    step.AddComponent<PointCube>().mulX = label;
    return step;
  }};
}

std::string StepLabel(const PointCube& step) {
  // Needs a step whose mulX is set, as the template does.
  return step.mulX->text;
}

}  // namespace thumparo::testing
