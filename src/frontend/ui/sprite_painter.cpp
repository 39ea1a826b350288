/*
 * Paints a sprite's picture into a square texture the first time a name, size and tint are asked
 * for, then hands out that texture from one process-wide map. The mutex guards the map alone, so
 * the painting itself runs unlocked.
 */
#include "frontend/ui/sprite_painter.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>

#include "frontend/ui/sprite_pictures.h"

namespace thumparo {

namespace {

constexpr int kMaxPixels = 2048;

using PaintKey = std::tuple<std::string, int, float, float, float, float>;

// Painting is the slow part; the UI and the world ask for the same few pictures every frame.
std::mutex gCacheMutex;
std::map<PaintKey, TextureRef> gCache;

}  // namespace

TextureRef PaintSprite(const Sprite& sprite, int pixels) {
  pixels = std::clamp(pixels, 1, kMaxPixels);
  const Color tint = sprite.tint;
  PaintKey key{sprite.name, pixels, tint.r, tint.g, tint.b, tint.a};
  {
    const std::lock_guard lock(gCacheMutex);
    if (auto found = gCache.find(key); found != gCache.end()) return found->second;
  }
  const PictureChoice choice = ChoosePicture(sprite.name);
  const float pixel = 2.0f / static_cast<float>(pixels);
  TextureRef texture = MakeTexture("sprite:" + sprite.name, pixels, pixels, [&](float u, float v) {
    return PaintPicture(choice.picture, choice.variant, {u * 2 - 1, v * 2 - 1}, pixel) * tint;
  });
  // Another thread may have painted the same key meanwhile; emplace then keeps the texture already
  // there, and both callers get that one.
  const std::lock_guard lock(gCacheMutex);
  return gCache.emplace(std::move(key), std::move(texture)).first->second;
}

float SpriteSliceBorder(const Sprite& sprite) {
  return PictureSliceBorder(ChoosePicture(sprite.name).picture);
}

}  // namespace thumparo
