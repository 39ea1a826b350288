// Draws a humanoid figure with its material, posed by the Animator on the same object or, failing
// that, the nearest one up the chain of parents (an animator on the model's root drives a body
// below it). Without an animator the figure stands idle. `figure` gives its proportions and the
// accessories it wears (figure_look.h); the default is the plain figure.
#pragma once

#include "platform/render/figure_look.h"
#include "platform/render/renderer.h"

namespace thumparo {

class Animator;

class SkinnedRenderer final : public Renderer {
 public:
  SkinnedRenderer() : Renderer(RendererKind::Skinned) {}

  FigureLook figure;

  Animator* PoseSource() const;
};

}  // namespace thumparo
