// GL copies of the engine's textures and the sprites' pictures, uploaded once and kept while the
// texture (or sprite) they came from lives. Keyed by identity: a texture is immutable, so the same
// object always gives the same GL texture.
#pragma once

#include <memory>
#include <unordered_map>

#include "frontend/gl/gl.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace thumparo {

class GlTextureCache {
 public:
  GlTextureCache() = default;
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // A 1 x 1 white texture, for surfaces without one.
  GLuint White();
  // Null gives White().
  GLuint Get(const TextureRef& texture);
  // The sprite's picture, tiling off (clamped edges).
  GLuint Get(const SpriteRef& sprite);
  // Lets go of the copies whose source is gone; call once a frame.
  void Sweep();

  // Uploads RGBA pixels (row 0 at the bottom) with mipmaps.
  static GLuint Upload(const Texture& texture, bool repeat);
  // Uploads `width` x `height` RGBA pixels, rows `rowPixels` apart, with mipmaps made here: the
  // driver's own mipmap pass would build and compile a shader at start-up.
  static GLuint UploadPixels(int width, int height, const uint8_t* rgba, int rowPixels,
                             bool repeat);

 private:
  template <class T>
  struct Entry {
    std::weak_ptr<const T> source;
    GLuint id = 0;
  };
  std::unordered_map<const Texture*, Entry<Texture>> textures_;
  std::unordered_map<const Sprite*, Entry<Sprite>> sprites_;
  GLuint white_ = 0;
};

}  // namespace thumparo
