// Pictures of the game's sprites, painted in code by name ("crown", "plus", "hand", "diamond"…),
// as RGBA textures for both the UI and sprites in the world. An unknown name paints a plain
// rounded square, so nothing is ever invisible by mistake.
#pragma once

#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace thumparo {

// A square picture `pixels` wide; the same name and size always give the same picture.
TextureRef PaintSprite(const Sprite& sprite, int pixels);

// The share of the picture on each side that a stretched widget keeps at its natural size
// (rounded panels, buttons and bars keep their round corners); 0 when the picture stretches whole.
float SpriteSliceBorder(const Sprite& sprite);

}  // namespace thumparo
