// Draws a humanoid figure with its material, posed by the Animator on the same object or, failing
// that, the nearest one up the chain of parents (an animator on the model's root drives a body
// below it). Without an animator the figure stands idle. `figure` gives its proportions and the
// accessories it wears (figure_look.h); the default is the plain figure. `reaction` is the face it
// pulls and the spring of its body (figure_reaction.h), set by the game as things happen to it.
#pragma once

#include "platform/render/figure_look.h"
#include "platform/render/figure_reaction.h"
#include "platform/render/renderer.h"

namespace thumparo {

class Animator;

class SkinnedRenderer final : public Renderer {
 public:
  SkinnedRenderer() : Renderer(RendererKind::Skinned) {}

  FigureLook figure;
  FigureReaction reaction;

  Animator* PoseSource() const;
};

}  // namespace thumparo
