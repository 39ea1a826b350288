// Renderers: components that put something on screen with a material.
//
// Material semantics: SetSharedMaterial(m) (or SetMaterial(m)) assigns an asset that many
// renderers may share. Material() returns this renderer's own instance: the first call after an
// assignment clones the assigned asset, so changing what Material() returns never changes the
// asset or any other renderer. SharedMaterial() is what the renderer draws: the asset until an
// instance is made, then the instance. A renderer with no material gets a plain white one on its
// first Material() call. Renderers enlist in the render scene while enabled.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/render/colour_mark.h"
#include "platform/render/material.h"
#include "platform/render/render_list.h"

namespace thumparo {

enum class RendererKind { Mesh, Skinned, Sprite };

class Renderer : public Component {
 public:
  explicit Renderer(RendererKind kind) : kind_(kind) {}

  void OnEnable() override;
  void OnDisable() override;

  RendererKind Kind() const { return kind_; }

  // How far the drawing washes this renderer's colours towards white, 0 to 1: a hit's flash.
  // Drawing only; the material is left as it is.
  float flash = 0;

  const MaterialRef& SharedMaterial() const { return material_; }
  void SetSharedMaterial(MaterialRef material);
  void SetMaterial(MaterialRef material) { SetSharedMaterial(std::move(material)); }
  // This renderer's own instance (cloned on first use after an assignment).
  const MaterialRef& Material();
  bool HasOwnMaterial() const { return ownsMaterial_; }

  // The shape drawn over it beside its colour (colour_mark.h); None draws nothing.
  ColourShape colourMark = ColourShape::None;

 private:
  RendererKind kind_;
  MaterialRef material_;
  bool ownsMaterial_ = false;
  // The instance made before the last assignment: the next instance is made in it when no one
  // else holds it, so a renderer switched between shared looks and changed allocates once.
  MaterialRef spare_;
  RenderListSlot listSlot_;
};

}  // namespace thumparo
