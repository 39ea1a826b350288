/*
 * Lists a renderer while it is enabled and switches its material between a shared asset and a
 * private instance; ownsMaterial_ says which of them material_ holds.
 */
#include "platform/render/renderer.h"

#include "platform/core/engine.h"
#include "platform/render/render_scene.h"

namespace thumparo {

void Renderer::OnEnable() {
  GetEngine().GetRender().renderers.Add(*this, listSlot_);
}

void Renderer::OnDisable() {
  GetEngine().GetRender().renderers.Remove(listSlot_);
}

void Renderer::SetSharedMaterial(MaterialRef material) {
  // Only an owned instance is parked in spare_; a shared asset must not land there, since CopyFrom
  // would overwrite it.
  if (ownsMaterial_) spare_ = std::move(material_);
  material_ = std::move(material);
  ownsMaterial_ = false;
}

const MaterialRef& Renderer::Material() {
  if (!ownsMaterial_) {
    // A count of 1 also rules out spare_ and material_ being the same object.
    if (material_ && spare_ && spare_.use_count() == 1) {
      // The instance of an earlier assignment, which no one else holds, becomes this one's.
      spare_->CopyFrom(*material_);
      material_ = std::move(spare_);
    } else {
      material_ = material_ ? material_->Clone()
                            : thumparo::Material::Toon("Default", colors::kWhite,
                                                       Color(0.6f, 0.6f, 0.6f, 1.0f));
    }
    ownsMaterial_ = true;
  }
  return material_;
}

}  // namespace thumparo
