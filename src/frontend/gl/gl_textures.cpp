/*
 * Makes GL textures with their full mipmap chains and caches them by the address of the texture or
 * sprite they came from. Each entry pairs the GL id with a weak pointer, which lets Get tell the
 * same living source from a new object at a reused address, and lets Sweep find entries whose
 * source has died. The cache deletes the ids it stores, while a direct caller of Upload or
 * UploadPixels owns the one it gets. All of it, the destructor included, needs the GL context
 * current.
 */
#include "frontend/gl/gl_textures.h"

#include <algorithm>
#include <vector>

#include "frontend/ui/sprite_painter.h"

namespace thumparo {

namespace {

// The next smaller mipmap level: each pixel the mean of the 2 x 2 above it (the last row or
// column of an odd side stands in for its missing neighbour).
std::vector<uint8_t> HalfSize(const std::vector<uint8_t>& pixels, int width, int height) {
  const int w = std::max(1, width / 2), h = std::max(1, height / 2);
  std::vector<uint8_t> half(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The clamp matters for a side of 1, where both columns are 0. A width of 5 halves to 2 and
      // reads columns 0 to 3.
      const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
      const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
      for (int c = 0; c < 4; ++c) {
        const auto at = [&](int px, int py) {
          return static_cast<int>(pixels[(static_cast<size_t>(py) * width + px) * 4 + c]);
        };
        // Adding 2 rounds to the nearest: 1, 1, 2, 2 sum to 6 and give 2, where plain division
        // would give 1.
        half[(static_cast<size_t>(y) * w + x) * 4 + c] =
            static_cast<uint8_t>((at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1) + 2) / 4);
      }
    }
  return half;
}

}  // namespace

// Both sides must be at least 1, which Upload checks for its callers. The new texture stays bound
// on the active unit.
GLuint GlTextureCache::UploadPixels(int width, int height, const uint8_t* rgba, int rowPixels,
                                    bool repeat) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  std::vector<uint8_t> level(static_cast<size_t>(width) * height * 4);
  // Copying by rows drops the gap between them: at width 3 and rowPixels 8, row 1 moves from byte
  // 32 to byte 12.
  for (int y = 0; y < height; ++y)
    std::copy_n(rgba + static_cast<size_t>(y) * rowPixels * 4, static_cast<size_t>(width) * 4,
                level.begin() + static_cast<std::ptrdiff_t>(y) * width * 4);
  int w = width, h = height;
  for (GLint index = 0;; ++index) {
    glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    // A 5 x 2 picture gives levels 5 x 2, 2 x 1 and 1 x 1, so the highest level is 2.
    if (w == 1 && h == 1) {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, index);
      break;
    }
    level = HalfSize(level, w, h);
    w = std::max(1, w / 2);
    h = std::max(1, h / 2);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return id;
}

GlTextureCache::~GlTextureCache() {
  for (auto& [key, entry] : textures_) glDeleteTextures(1, &entry.id);
  for (auto& [key, entry] : sprites_) glDeleteTextures(1, &entry.id);
  if (white_) glDeleteTextures(1, &white_);
}

GLuint GlTextureCache::Upload(const Texture& texture, bool repeat) {
  // A size that disagrees with the pixel count would make UploadPixels read past the buffer; such
  // a texture becomes one white pixel.
  const bool sound = texture.width > 0 && texture.height > 0 &&
                     texture.pixels.size() == static_cast<size_t>(texture.width) *
                                                  static_cast<size_t>(texture.height) * 4;
  static const uint8_t kWhite[4] = {255, 255, 255, 255};
  if (!sound) return UploadPixels(1, 1, kWhite, 1, repeat);
  return UploadPixels(texture.width, texture.height, texture.pixels.data(), texture.width, repeat);
}

GLuint GlTextureCache::White() {
  if (!white_) {
    Texture white{"White", 1, 1, {255, 255, 255, 255}};
    white_ = Upload(white, true);
  }
  return white_;
}

GLuint GlTextureCache::Get(const TextureRef& texture) {
  if (!texture) return White();
  auto& entry = textures_[texture.get()];
  // An expired source locks to null, which never equals the non-null texture asked for.
  if (entry.id && entry.source.lock() == texture) return entry.id;
  // A new texture, or a dead one's address reused.
  if (entry.id) glDeleteTextures(1, &entry.id);
  entry.source = texture;
  entry.id = Upload(*texture, true);
  return entry.id;
}

GLuint GlTextureCache::Get(const SpriteRef& sprite) {
  if (!sprite) return White();
  auto& entry = sprites_[sprite.get()];
  if (entry.id && entry.source.lock() == sprite) return entry.id;
  if (entry.id) glDeleteTextures(1, &entry.id);
  entry.source = sprite;
  const TextureRef picture = PaintSprite(*sprite, 128);
  // Without a picture the empty Texture fails Upload's check and turns white; that is cached too,
  // so the sprite is not painted again on each call.
  entry.id = Upload(picture ? *picture : Texture{}, false);
  return entry.id;
}

void GlTextureCache::Sweep() {
  const auto sweep = [](auto& map) {
    for (auto it = map.begin(); it != map.end();) {
      if (it->second.source.expired()) {
        // The id lives in the entry, so the GL texture must go before the erase.
        glDeleteTextures(1, &it->second.id);
        it = map.erase(it);
      } else {
        ++it;
      }
    }
  };
  sweep(textures_);
  sweep(sprites_);
}

}  // namespace thumparo
