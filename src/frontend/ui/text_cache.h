// UI text as GL textures, rendered with SDL2_ttf in the DejaVu fonts, shaped and in visual order
// in any script, with emoji and letters DejaVu lacks from the Symbola font
// (frontend/ui/text_shaper.h; Symbola is monochrome outlines, which any FreeType draws, without
// colour-bitmap support, and which take the label's colour as every glyph does): white glyphs on
// clear, so a label's colour is applied when it is drawn; an outlined text has a dark rim `outline`
// pixels wide around the white, which the colour leaves dark. A texture is kept while it is asked
// for and dropped after some frames without use, so a changing score does not pile up textures.
// Needs a current GL context from Open() on, except while rendering ahead: then Get() makes the
// glyphs in memory only (on any one thread, the cache used by nothing else meanwhile), and the
// next Get() of the same text uploads them; what the frame after asks for no more is dropped.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/ui/text.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace thumparo {

inline constexpr const char* kRegularFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Optional: without it emoji draw as DejaVu's empty boxes.
inline constexpr const char* kEmojiFontPath =
    "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf";

struct TextTexture {
  unsigned int texture = 0;  // GL name; rows top first
  int width = 0;
  int height = 0;
};

class TextCache {
 public:
  TextCache() = default;
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  bool Open(std::string& error);
  bool IsOpen() const { return regular_ && bold_; }
  // While on, Get() returns the text's size with texture 0 and makes no GL call.
  void SetRenderingAhead(bool ahead) { ahead_ = ahead; }

  // `text` at `pixelSize`; when one line of it is wider than `roomWidth` pixels (0: any width)
  // it is broken into lines that fit, aligned as `alignment` says. Line breaks in the text always
  // break. Null for empty text or text that cannot render.
  const TextTexture* Get(const std::string& text, bool bold, int pixelSize, int roomWidth,
                         TextAlignment alignment, int outline = 0);

  // The width in pixels of `text` on one line at `pixelSize`, without a rim; 0 when it cannot be
  // measured. Makes no GL call.
  int LineWidth(const std::string& text, bool bold, int pixelSize);

  // Drops the textures not asked for in the last frames, and the texts rendered ahead for this
  // one that it did not ask for.
  void EndFrame();
  size_t Size() const { return entries_.size(); }

 private:
  using Key = std::tuple<std::string, bool, int, int, int, int>;
  struct Entry {
    TextTexture texture;
    uint64_t lastUsed = 0;
  };
  struct Ahead {
    TextTexture size;           // texture 0
    std::vector<uint8_t> rgba;  // size.width x size.height, rows top first
  };

  TTF_Font* Font(bool bold, int pixelSize);
  // The text as RGBA glyphs in memory; null when SDL_ttf cannot render it.
  SDL_Surface* Glyphs(const Key& key);

  TTF_Font* regular_ = nullptr;
  TTF_Font* bold_ = nullptr;
  TTF_Font* emoji_ = nullptr;
  bool ttfStarted_ = false;
  std::map<Key, Entry> entries_;
  std::map<Key, Ahead> aheadTexts_;
  bool ahead_ = false;
  uint64_t frame_ = 0;
};

}  // namespace thumparo
