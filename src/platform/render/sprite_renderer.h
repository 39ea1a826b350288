// Draws a sprite in the world, facing the camera, tinted by `color` (alpha fades it).
#pragma once

#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace thumparo {

class SpriteRenderer final : public Renderer {
 public:
  SpriteRenderer() : Renderer(RendererKind::Sprite) {}

  SpriteRef sprite;  // nothing is drawn without one
  Color color{1, 1, 1, 1};
  Vec2 worldSize{1, 1};  // metres across and up, before the transform's scale
};

}  // namespace thumparo
