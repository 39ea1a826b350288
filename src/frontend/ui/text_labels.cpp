/*
 * Renders each label text once at a fixed point size and keeps it as a GL texture, with its size
 * expressed in capital-letter heights so that callers can scale it freely. Open() must succeed
 * first, as it loads the font and measures the height and ascent that Get() divides by or
 * subtracts. EndFrame() advances the counter by which unused labels expire.
 */
#include "frontend/ui/text_labels.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "frontend/gl/gl_textures.h"

namespace thumparo {

namespace {
constexpr int kPointSize = 96;
constexpr long long kKeepFrames = 300;
}  // namespace

TextLabelCache::~TextLabelCache() {
  for (auto& [text, entry] : entries_) glDeleteTextures(1, &entry.picture.texture);
  if (font_) TTF_CloseFont(font_);
  if (ttfStarted_) TTF_Quit();
}

bool TextLabelCache::Open(const std::string& fontPath, std::string& error) {
  if (!ttfStarted_) {
    if (TTF_Init() != 0) {
      error = std::string("label font: SDL_ttf does not start: ") + TTF_GetError();
      return false;
    }
    ttfStarted_ = true;
  }
  font_ = TTF_OpenFont(fontPath.c_str(), kPointSize);
  if (!font_) {
    error = "label font " + fontPath + ": cannot open: " + TTF_GetError();
    return false;
  }
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  // The top of 'H' above the baseline is the capital height; without a usable measure, 0.73 of the
  // point size stands in, about 70 pixels. Either way it is above zero, as Get() divides by it.
  if (TTF_GlyphMetrics(font_, 'H', &minx, &maxx, &miny, &maxy, &advance) == 0 && maxy > 0)
    capHeightPx_ = static_cast<float>(maxy);
  else
    capHeightPx_ = 0.73f * kPointSize;
  ascentPx_ = static_cast<float>(TTF_FontAscent(font_));
  return true;
}

const LabelPicture& TextLabelCache::Get(const std::string& text) {
  if (!font_ || text.empty()) return none_;
  auto found = entries_.find(text);
  if (found != entries_.end()) {
    found->second.lastFrame = frame_;
    return found->second.picture;
  }
  SDL_Surface* rendered =
      TTF_RenderUTF8_Blended(font_, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered) return none_;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return none_;
  // Surface rows run top down; the label's texture coordinates say so.
  const GLuint texture = GlTextureCache::UploadPixels(
      rgba->w, rgba->h, static_cast<const uint8_t*>(rgba->pixels), rgba->pitch / 4, false);
  Entry entry;
  entry.picture.texture = texture;
  entry.picture.width = static_cast<float>(rgba->w) / capHeightPx_;
  entry.picture.height = static_cast<float>(rgba->h) / capHeightPx_;
  // The baseline lies h - ascent above the bottom, and the middle of a capital half a capital
  // height above that. With h 112, ascent 90 and capitals of 70: (112 - 90 + 35) / 70, about 0.81.
  entry.picture.capMiddle =
      (static_cast<float>(rgba->h) - ascentPx_ + 0.5f * capHeightPx_) / capHeightPx_;
  entry.lastFrame = frame_;
  SDL_FreeSurface(rgba);
  return entries_.emplace(text, entry).first->second.picture;
}

void TextLabelCache::EndFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // The counter has already advanced, so a label goes once more than 300 frames have passed
    // since its last use.
    if (frame_ - it->second.lastFrame > kKeepFrames) {
      glDeleteTextures(1, &it->second.picture.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace thumparo
