/*
 * Renders text to RGBA pixels and keeps the result as a GL texture under a key of text, weight,
 * size, room, alignment and outline. Get() serves a stored texture, uploads pixels made ahead, or
 * renders afresh; while rendering ahead, new text stops at the pixels. The frame counter that
 * EndFrame() advances decides when a texture is dropped. The font handles are shared, so their
 * size is set again before each measurement or rendering.
 */
#include "frontend/ui/text_cache.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "frontend/gl/gl_textures.h"
#include "frontend/ui/text_shaper.h"

namespace thumparo {

namespace {

constexpr uint64_t kKeepFrames = 90;
constexpr int kMaxPixelSize = 512;
constexpr int kMaxOutline = 16;
constexpr unsigned kRim = 0x0E1024D7;  // RGBA

// Relies on the enum listing left, centre and right in that order within each group of three:
// value 4 gives 1, centre. Glyphs() casts the result to LineAlign.
int WrapAlign(TextAlignment alignment) {
  return static_cast<int>(alignment) % 3;  // left, centre, right
}

}  // namespace

// Needs the GL context still current, and closes the fonts before TTF_Quit shuts the library down.
TextCache::~TextCache() {
  for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.texture.texture);
  if (regular_) TTF_CloseFont(regular_);
  if (bold_) TTF_CloseFont(bold_);
  if (emoji_) TTF_CloseFont(emoji_);
  if (ttfStarted_) TTF_Quit();
}

// Can be called again after a failure: whatever already started or opened is kept, and only the
// rest is tried. A missing emoji font is not an error.
bool TextCache::Open(std::string& error) {
  if (!ttfStarted_) {
    if (TTF_Init() != 0) {
      error = std::string("text: SDL_ttf could not start: ") + TTF_GetError();
      return false;
    }
    ttfStarted_ = true;
  }
  if (!regular_) regular_ = TTF_OpenFont(kRegularFontPath, 32);
  if (!bold_) bold_ = TTF_OpenFont(kBoldFontPath, 32);
  if (!emoji_) emoji_ = TTF_OpenFont(kEmojiFontPath, 32);
  if (!regular_ || !bold_) {
    error = std::string("text: cannot open the font ") +
            (regular_ ? kBoldFontPath : kRegularFontPath) + ": " + TTF_GetError();
    return false;
  }
  return true;
}

TTF_Font* TextCache::Font(bool bold, int pixelSize) {
  TTF_Font* font = bold ? bold_ : regular_;
  if (font) TTF_SetFontSize(font, std::clamp(pixelSize, 1, kMaxPixelSize));
  return font;
}

SDL_Surface* TextCache::Glyphs(const Key& key) {
  const auto& [text, bold, pixelSize, roomWidth, align, outline] = key;
  TTF_Font* font = Font(bold, pixelSize);
  if (!font) return nullptr;
  if (emoji_) TTF_SetFontSize(emoji_, std::clamp(pixelSize, 1, kMaxPixelSize));
  return RenderText({font, emoji_}, text, roomWidth, static_cast<LineAlign>(align), outline, kRim);
}

int TextCache::LineWidth(const std::string& text, bool bold, int pixelSize) {
  TTF_Font* font = Font(bold, pixelSize);
  if (!font || text.empty()) return 0;
  if (emoji_) TTF_SetFontSize(emoji_, std::clamp(pixelSize, 1, kMaxPixelSize));
  return MeasureLine({font, emoji_}, text);
}

const TextTexture* TextCache::Get(const std::string& text, bool bold, int pixelSize, int roomWidth,
                                  TextAlignment alignment, int outline) {
  if (text.empty()) return nullptr;
  // Clamped before the key is built, so requests that end up with the same limits share one entry.
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  roomWidth = std::max(0, roomWidth);
  outline = std::clamp(outline, 0, kMaxOutline);
  const int align = WrapAlign(alignment);
  Key key{text, bold, pixelSize, roomWidth, align, outline};
  if (auto found = entries_.find(key); found != entries_.end()) {
    found->second.lastUsed = frame_;
    // Map nodes do not move when others are added, so this pointer holds until EndFrame() drops
    // the entry.
    return &found->second.texture;
  }
  Entry entry;
  entry.lastUsed = frame_;
  // Mipmapped and clamped like the UI's pictures, so every UI draw samples alike.
  if (auto made = aheadTexts_.find(key); made != aheadTexts_.end()) {
    if (ahead_) return &made->second.size;
    entry.texture = made->second.size;
    entry.texture.texture =
        GlTextureCache::UploadPixels(entry.texture.width, entry.texture.height,
                                     made->second.rgba.data(), entry.texture.width, false);
    // The pixels now live in the texture, so the copy in memory goes, and with it any pointer
    // handed out while rendering ahead.
    aheadTexts_.erase(made);
    return &entries_.emplace(std::move(key), entry).first->second.texture;
  }
  SDL_Surface* rgba = Glyphs(key);
  if (!rgba) return nullptr;
  entry.texture.width = rgba->w;
  entry.texture.height = rgba->h;
  if (ahead_) {
    Ahead made{entry.texture, std::vector<uint8_t>(static_cast<size_t>(rgba->w) * rgba->h * 4)};
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    // Copied row by row because the surface's pitch may be longer than width times four, while the
    // stored rows are packed tight.
    for (int y = 0; y < rgba->h; ++y)
      std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                  row, made.rgba.begin() + static_cast<std::ptrdiff_t>(y * row));
    SDL_FreeSurface(rgba);
    return &aheadTexts_.emplace(std::move(key), std::move(made)).first->second.size;
  }
  entry.texture.texture = GlTextureCache::UploadPixels(
      rgba->w, rgba->h, static_cast<const uint8_t*>(rgba->pixels), rgba->pitch / 4, false);
  SDL_FreeSurface(rgba);
  return &entries_.emplace(std::move(key), entry).first->second.texture;
}

void TextCache::EndFrame() {
  ++frame_;
  aheadTexts_.clear();
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Text last used in frame 10 survives the call that makes the counter 100 (a gap of 90) and is
    // dropped by the next one.
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      glDeleteTextures(1, &it->second.texture.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace thumparo
