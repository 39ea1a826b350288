/*
 * Finds the animator that poses a figure by walking from its own object up through the parents,
 * nearest first.
 */
#include "platform/render/skinned_renderer.h"

#include "platform/core/scene_object.h"
#include "platform/render/animator.h"

namespace thumparo {

Animator* SkinnedRenderer::PoseSource() const {
  for (const SceneObject* object = &Object(); object; object = object->Parent())
    if (auto* animator = object->GetComponent<Animator>()) return animator;
  return nullptr;
}

}  // namespace thumparo
