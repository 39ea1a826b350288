// Lines of text as SDL2_ttf draws them, in any script: each paragraph (split at '\n') takes the
// direction of its first strong letter, is broken into lines that fit (at spaces; a word longer
// than a line at its letters), and each line is drawn as runs of one direction, one script and one
// font, in visual order (platform/text/bidi.h). Each run is shaped by HarfBuzz through SDL2_ttf's
// direction and script settings; where SDL2_ttf was built without HarfBuzz, a right-to-left run's
// letters are put in visual order here instead (unjoined). A letter the main font lacks, and any
// emoji the fallback font has, is drawn in the fallback font, on the line's baseline.
//
// Nothing here knows of a window or GL: the fonts are the caller's, at the size it set.
#pragma once

#include <string_view>

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace thumparo {

struct FontPair {
  TTF_Font* main = nullptr;      // must be open
  TTF_Font* fallback = nullptr;  // may be null: missing letters draw as the main font's box
};

enum class LineAlign { Left, Center, Right };

// The width in pixels of one line drawn as Render() draws it (no wrapping).
int MeasureLine(const FontPair& fonts, std::string_view line);

// White glyphs on clear, RGBA32, lines no wider than `wrapWidth` (0: as wide as they come),
// aligned in the picture as `align` says; with `outline` above 0 the glyphs lie over a rim of
// `rimColor` that many pixels wide, and the picture is that much larger on every side. Null for a
// text that draws nothing (empty, or every line empty).
SDL_Surface* RenderText(const FontPair& fonts, std::string_view text, int wrapWidth,
                        LineAlign align, int outline, unsigned rimColor);

}  // namespace thumparo
