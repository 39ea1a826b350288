// A texture: RGBA8 pixels generated in code (no image files), shared by the materials that use it.
// Row 0 is the bottom row, as a renderer uploads it. Textures are immutable once made.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/math.h"

namespace thumparo {

struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4 bytes, RGBA, row after row

  // The colour of the pixel at (x, y); coordinates outside wrap around, as a tiling texture does.
  Color PixelAt(int x, int y) const;
};

using TextureRef = std::shared_ptr<const Texture>;

// Paints every pixel with `paint(u, v)`, u and v the pixel centre in [0, 1]. Channels are clamped.
// A width or height below 1 throws std::invalid_argument naming the texture.
TextureRef MakeTexture(std::string name, int width, int height,
                       const std::function<Color(float u, float v)>& paint);

// One colour, 1 x 1.
TextureRef MakeSolidTexture(std::string name, const Color& color);

}  // namespace thumparo
