/*
 * Keeps one GL texture for each live texture or sprite, made the first time Get() is asked for it.
 * Entries are keyed by address but hold only weak references, so the cache keeps no source alive;
 * Sweep() later deletes the GL textures of those that have died. Null sources share a single white
 * texel.
 */
#include "frontend/gl_textures.h"

#include "frontend/sprite_painter.h"

namespace thumparo {

GlTextureCache::~GlTextureCache() {
  for (auto& [key, entry] : textures_) glDeleteTextures(1, &entry.id);
  for (auto& [key, entry] : sprites_) glDeleteTextures(1, &entry.id);
  if (white_) glDeleteTextures(1, &white_);
}

GLuint GlTextureCache::Upload(const Texture& texture, bool repeat) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Sizes that do not match the pixel data would make GL read past its end, so such a texture
  // becomes one white texel. A 2x2 picture needs exactly 16 bytes.
  const bool sound = texture.width > 0 && texture.height > 0 &&
                     texture.pixels.size() == static_cast<size_t>(texture.width) *
                                                  static_cast<size_t>(texture.height) * 4;
  static const uint8_t kWhite[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sound ? texture.width : 1, sound ? texture.height : 1, 0,
               GL_RGBA, GL_UNSIGNED_BYTE, sound ? texture.pixels.data() : kWhite);
  // The minifying filter below reads mipmaps; without them the texture would be incomplete.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return id;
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
  // A match means the very same object, so pixels changed inside it later are not uploaded again.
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
  // Sprites clamp at their edges, so filtering does not blend in the opposite side; a null picture
  // becomes the white texel.
  entry.id = Upload(picture ? *picture : Texture{}, false);
  return entry.id;
}

void GlTextureCache::Sweep() {
  const auto sweep = [](auto& map) {
    for (auto it = map.begin(); it != map.end();) {
      if (it->second.source.expired()) {
        glDeleteTextures(1, &it->second.id);
        // erase() returns the next entry, so the loop steps forward only when it keeps one.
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
