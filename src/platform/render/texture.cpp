/*
 * Builds RGBA8 textures by calling a paint function once per pixel, and reads pixels back with
 * coordinates that tile.
 */
#include "platform/render/texture.h"

#include <cmath>
#include <stdexcept>

namespace thumparo {

namespace {

uint8_t ToByte(float channel) {
  return static_cast<uint8_t>(std::lround(Clamp01(channel) * 255.0f));
}

int Wrap(int value, int size) {
  const int wrapped = value % size;
  // The % operator keeps the sign of the dividend: -1 with size 4 gives -1, which becomes 3.
  return wrapped < 0 ? wrapped + size : wrapped;
}

}  // namespace

Color Texture::PixelAt(int x, int y) const {
  if (width < 1 || height < 1) return colors::kClear;
  // The row is widened to size_t before multiplying, so the index into a large texture does not
  // overflow int.
  const size_t at = (static_cast<size_t>(Wrap(y, height)) * width + Wrap(x, width)) * 4;
  return Color(pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]) / 255.0f;
}

TextureRef MakeTexture(std::string name, int width, int height,
                       const std::function<Color(float u, float v)>& paint) {
  if (width < 1 || height < 1)
    throw std::invalid_argument("texture \"" + name + "\": size " + std::to_string(width) + "x" +
                                std::to_string(height) + " is not at least 1x1");
  auto texture = std::make_shared<Texture>();
  texture->name = std::move(name);
  texture->width = width;
  texture->height = height;
  texture->pixels.resize(static_cast<size_t>(width) * height * 4);
  size_t at = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Sampled at pixel centres: a width of 4 gives u values 0.125, 0.375, 0.625 and 0.875, never
      // 0 or 1.
      const Color c = paint((x + 0.5f) / width, (y + 0.5f) / height);
      for (int channel = 0; channel < 4; ++channel) texture->pixels[at++] = ToByte(c[channel]);
    }
  return texture;
}

TextureRef MakeSolidTexture(std::string name, const Color& color) {
  return MakeTexture(std::move(name), 1, 1, [&](float, float) { return color; });
}

}  // namespace thumparo
