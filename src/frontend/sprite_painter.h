// Pictures of the game's sprites, painted in code by name ("crown", "plus", "hand", "diamond"…),
// as RGBA textures for both the UI and sprites in the world. An unknown name paints a plain
// rounded square, so nothing is ever invisible by mistake.
#pragma once

#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace thumparo {

// A square picture `pixels` wide; the same name and size always give the same picture.
TextureRef PaintSprite(const Sprite& sprite, int pixels);

}  // namespace thumparo
