/*
 * Renders text with SDL_ttf and keeps each result as a GL texture, so a string drawn frame after
 * frame is rasterised once. Get clamps its arguments into a key and looks in two maps: finished
 * textures, then pixels prepared while ahead_ is set, which it uploads once ahead_ is off. Open
 * must succeed first, since without a font nothing is rendered. Both fonts are shared and change
 * size with every request, so measuring and rendering must directly follow the Font call. EndFrame
 * closes each frame and retires textures that have gone unused.
 */
#include "frontend/text_cache.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "frontend/gl_textures.h"

namespace thumparo {

namespace {

// An entry last used in frame 10 goes when the count reaches 101, since 101 - 10 = 91 is the first
// gap above 90.
constexpr uint64_t kKeepFrames = 90;
constexpr int kMaxPixelSize = 512;
constexpr int kMaxOutline = 16;
const SDL_Color kRim{14, 16, 36, 215};

// Only the column counts, taken as the remainder by three: a value of 4 gives 1, centred.
int WrapAlign(TextAlignment alignment) {
  switch (static_cast<int>(alignment) % 3) {
    case 0:
      return TTF_WRAPPED_ALIGN_LEFT;
    case 1:
      return TTF_WRAPPED_ALIGN_CENTER;
    default:
      return TTF_WRAPPED_ALIGN_RIGHT;
  }
}

}  // namespace

// Needs the GL context still current for the deletes, and closes the fonts before TTF_Quit because
// they belong to the library.
TextCache::~TextCache() {
  for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.texture.texture);
  if (regular_) TTF_CloseFont(regular_);
  if (bold_) TTF_CloseFont(bold_);
  if (ttfStarted_) TTF_Quit();
}

// Can be called again after a failure: whatever already started or opened is kept, and only the
// rest is tried.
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

int TextCache::MeasureWidth(const std::string& text, TTF_Font* font) {
  int width = 0;
  int height = 0;
  if (TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return 0;
  return width;
}

// Width on a single unwrapped line, without any outline; 0 for empty text or before the fonts are
// open.
int TextCache::LineWidth(const std::string& text, bool bold, int pixelSize) {
  TTF_Font* font = Font(bold, pixelSize);
  return font && !text.empty() ? MeasureWidth(text, font) : 0;
}

// White glyphs, over their dark rim when `outline` is above 0; null when SDL_ttf cannot render.
SDL_Surface* TextCache::Render(TTF_Font* font, const std::string& text, int wrapWidth,
                               int outline) {
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* glyphs =
      TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrapWidth));
  if (!glyphs || outline <= 0) return glyphs;
  // The outline is a setting of the shared font, so it goes back to 0 right after the rim, or
  // later measurements and glyphs would be outlined too. The rim's wrap width grows by both sides:
  // 200 with an outline of 3 becomes 206.
  TTF_SetFontOutline(font, outline);
  SDL_Surface* rim = TTF_RenderUTF8_Blended_Wrapped(
      font, text.c_str(), kRim, static_cast<Uint32>(wrapWidth > 0 ? wrapWidth + 2 * outline : 0));
  TTF_SetFontOutline(font, 0);
  // Without a rim the plain glyphs still serve.
  if (!rim) return glyphs;
  // The rim is the glyphs grown by `outline` on every side: the glyphs go over it, that far in.
  SDL_Rect at{outline, outline, glyphs->w, glyphs->h};
  SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(glyphs, nullptr, rim, &at);
  SDL_FreeSurface(glyphs);
  return rim;
}

SDL_Surface* TextCache::Glyphs(const Key& key) {
  const auto& [text, bold, pixelSize, roomWidth, align, outline] = key;
  TTF_Font* font = Font(bold, pixelSize);
  if (!font) return nullptr;
  // Text that fits is rendered with wrap width 0, which breaks only at newlines.
  const bool wrap = roomWidth > 0 && MeasureWidth(text, font) > roomWidth;
  TTF_SetFontWrappedAlign(font, align);
  SDL_Surface* rendered = Render(font, text, wrap ? roomWidth : 0, outline);
  if (!rendered) return nullptr;
  // Fixes the byte order to R, G, B, A, as the upload and the ahead copy expect four bytes per
  // pixel.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  return rgba;
}

const TextTexture* TextCache::Get(const std::string& text, bool bold, int pixelSize, int roomWidth,
                                  TextAlignment alignment, int outline) {
  if (text.empty()) return nullptr;
  // Clamping comes before the key is built, so requests that render alike share one entry.
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  roomWidth = std::max(0, roomWidth);
  outline = std::clamp(outline, 0, kMaxOutline);
  const int align = WrapAlign(alignment);
  Key key{text, bold, pixelSize, roomWidth, align, outline};
  if (auto found = entries_.find(key); found != entries_.end()) {
    found->second.lastUsed = frame_;
    return &found->second.texture;
  }
  Entry entry;
  entry.lastUsed = frame_;
  // Mipmapped and clamped like the UI's pictures, so every UI draw samples alike.
  if (auto made = aheadTexts_.find(key); made != aheadTexts_.end()) {
    // While ahead_ is set, callers get the size only; the texture itself is made by a later Get.
    if (ahead_) return &made->second.size;
    entry.texture = made->second.size;
    entry.texture.texture =
        GlTextureCache::UploadPixels(entry.texture.width, entry.texture.height,
                                     made->second.rgba.data(), entry.texture.width, false);
    aheadTexts_.erase(made);
    return &entries_.emplace(std::move(key), entry).first->second.texture;
  }
  SDL_Surface* rgba = Glyphs(key);
  if (!rgba) return nullptr;
  entry.texture.width = rgba->w;
  entry.texture.height = rgba->h;
  if (ahead_) {
    Ahead made{entry.texture, std::vector<uint8_t>(static_cast<size_t>(rgba->w) * rgba->h * 4)};
    // The surface's pitch may exceed four bytes per pixel, so rows are copied one by one into a
    // packed buffer.
    const size_t row = static_cast<size_t>(rgba->w) * 4;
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
  // Prepared pixels nobody asked for by now are dropped, so they last one frame at most.
  aheadTexts_.clear();
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      glDeleteTextures(1, &it->second.texture.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace thumparo
