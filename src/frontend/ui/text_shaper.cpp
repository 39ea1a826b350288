/*
 * Lays out text of mixed scripts and fonts and draws it into one RGBA surface. RenderText splits
 * the text at line breaks, BreakParagraph wraps each paragraph to the width, and LayOut cuts each
 * line into pieces of one font and direction, placed left to right. Measuring goes through the
 * same LayOut as drawing, so wrapping and drawing agree on widths. The caller sets the font sizes
 * beforehand; direction, script and outline are settings on the shared fonts and are applied piece
 * by piece.
 */
#include "frontend/ui/text_shaper.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/text/bidi.h"
#include "platform/text/graphemes.h"
#include "platform/text/utf8.h"

namespace thumparo {

namespace {

using text::DecodeAt;

// One stretch of a line in one font, direction and script; `text` already in the order the
// shaper wants it.
struct Piece {
  std::string text;
  TTF_Font* font = nullptr;
  bool rightToLeft = false;
  const char* script = "Zyyy";
  int x = 0;
  int width = 0;
};

struct Line {
  std::vector<Piece> pieces;
  int width = 0;
  int ascent = 0;
  int height = 0;
};

// Scans the whole cluster because an emoji may begin with an ordinary character: a keycap "1"
// starts with a plain digit and is recognised only by the marks after it.
bool LooksLikeEmoji(std::string_view cluster) {
  const char32_t first = DecodeAt(cluster, 0).value;
  if (first >= 0x1F000) return true;
  for (size_t at = 0; at < cluster.size();) {
    const text::CodePoint point = DecodeAt(cluster, at);
    if (point.value == 0xFE0F || point.value == 0x200D || point.value == 0x20E3) return true;
    at += point.size;
  }
  return false;
}

// Only the cluster's first code point is looked up. An emoji prefers the fallback font, other text
// the main one; when neither has the glyph, the main font is used and draws its own sign for a
// missing character.
TTF_Font* FontFor(const FontPair& fonts, std::string_view cluster) {
  const char32_t first = DecodeAt(cluster, 0).value;
  const auto has = [first](TTF_Font* font) {
    return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(first)) != 0;
  };
  if (LooksLikeEmoji(cluster) && has(fonts.fallback)) return fonts.fallback;
  if (has(fonts.main) || !has(fonts.fallback)) return fonts.main;
  return fonts.fallback;
}

// Sets the font for the piece; false when SDL2_ttf has no HarfBuzz to shape with.
bool Shape(const Piece& piece) {
  const bool directed =
      TTF_SetFontDirection(piece.font, piece.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR) ==
      0;
  TTF_SetFontScriptName(piece.font, piece.script);
  return directed;
}

// Reverses whole clusters, not bytes or code points, so an accent stays behind its base letter and
// the UTF-8 stays valid.
std::string ClustersReversed(std::string_view part) {
  const std::vector<size_t> starts = text::GraphemeStarts(part);
  std::string reversed;
  reversed.reserve(part.size());
  for (size_t i = starts.size(); i-- > 0;) {
    const size_t end = i + 1 < starts.size() ? starts[i + 1] : part.size();
    reversed.append(part.substr(starts[i], end - starts[i]));
  }
  return reversed;
}

int PieceWidth(const Piece& piece) {
  int width = 0;
  int height = 0;
  // A piece that cannot be measured counts as zero wide, and the rest of the line closes up around
  // it.
  if (TTF_SizeUTF8(piece.font, piece.text.c_str(), &width, &height) != 0) return 0;
  return width;
}

// The line's pieces left to right, measured, with the line's ascent and height.
Line LayOut(const FontPair& fonts, std::string_view line, text::TextDirection paragraph) {
  Line laid;
  laid.ascent = TTF_FontAscent(fonts.main);
  laid.height = TTF_FontLineSkip(fonts.main);
  // SDL_ttf reports the descent as a negative number; it is negated here so that the largest one
  // can be kept.
  int descent = -TTF_FontDescent(fonts.main);
  for (const text::DirectionRun& run : text::VisualRuns(line, paragraph)) {
    // The run's stretches by font, in logical order; a right-to-left run is drawn from its end.
    std::vector<Piece> stretches;
    const std::string_view part = line.substr(run.begin, run.end - run.begin);
    for (size_t at = 0; at < part.size();) {
      const size_t end = text::NextGraphemeBoundary(part, at);
      TTF_Font* font = FontFor(fonts, part.substr(at, end - at));
      // Neighbouring clusters in the same font join one piece, so the shaper sees them together
      // and can link or kern them.
      if (stretches.empty() || stretches.back().font != font)
        stretches.push_back({std::string(), font, run.rightToLeft, run.script});
      stretches.back().text.append(part.substr(at, end - at));
      at = end;
    }
    // In a right-to-left run the stretch that comes first in reading order stands rightmost, so
    // the pieces swap places here; the letters inside each are left to the shaper.
    if (run.rightToLeft) std::reverse(stretches.begin(), stretches.end());
    for (Piece& piece : stretches) {
      // Without shaping the glyphs are set left to right, so the text itself is turned round. This
      // has to precede the measuring, and Draw() later uses the same turned text.
      if (!Shape(piece) && piece.rightToLeft) piece.text = ClustersReversed(piece.text);
      piece.width = PieceWidth(piece);
      laid.ascent = std::max(laid.ascent, TTF_FontAscent(piece.font));
      descent = std::max(descent, -TTF_FontDescent(piece.font));
      laid.pieces.push_back(std::move(piece));
    }
  }
  // A taller fallback font makes the line grow: with ascent 34 and descent 8, a line skip of 38
  // becomes a height of 42.
  laid.height = std::max(laid.height, laid.ascent + descent);
  for (Piece& piece : laid.pieces) {
    piece.x = laid.width;
    laid.width += piece.width;
  }
  return laid;
}

std::string_view TrimEnd(std::string_view line) {
  while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
  return line;
}

// The lines of one paragraph that fit `wrapWidth` (0: the paragraph whole).
std::vector<std::string_view> BreakParagraph(const FontPair& fonts, std::string_view paragraph,
                                             int wrapWidth) {
  std::vector<std::string_view> lines;
  // An empty paragraph has no width and comes back as one empty line, which is how a blank line in
  // the text keeps its height.
  if (wrapWidth <= 0 || MeasureLine(fonts, paragraph) <= wrapWidth) {
    lines.push_back(paragraph);
    return lines;
  }
  const auto fits = [&](std::string_view candidate) {
    // Trailing spaces do not count against the width, as they are cut from the finished line too.
    return MeasureLine(fonts, TrimEnd(candidate)) <= wrapWidth;
  };
  size_t start = 0;
  while (start < paragraph.size()) {
    while (start < paragraph.size() && paragraph[start] == ' ') ++start;
    if (start >= paragraph.size()) break;
    const std::string_view rest = paragraph.substr(start);
    // The longest run of whole words that fits, else the longest run of whole letters.
    size_t taken = 0;
    for (size_t at = 0; at < rest.size();) {
      const size_t next = text::NextGraphemeBoundary(rest, at);
      const bool breakable = rest[at] == ' ' || next == rest.size();
      if (breakable) {
        // A break at a space leaves the space out; at the end of the text the last cluster is
        // included. If "aaa bbb" fits and "aaa bbb ccc" does not, taken ends at 7, and the next
        // line skips the space and starts at "ccc".
        const size_t end = rest[at] == ' ' ? at : next;
        if (!fits(rest.substr(0, end))) break;
        taken = end;
      }
      at = next;
    }
    // Reached when even the first word is too wide, which is then split between clusters.
    if (taken == 0) {
      for (size_t at = 0; at < rest.size();) {
        const size_t next = text::NextGraphemeBoundary(rest, at);
        // The first cluster is taken without a test, so every line takes something and the outer
        // loop ends even when the width is less than one letter.
        if (taken > 0 && !fits(rest.substr(0, next))) break;
        taken = next;
        at = next;
      }
    }
    lines.push_back(TrimEnd(rest.substr(0, taken)));
    start += taken;
  }
  return lines;
}

// Straight-alpha "over" of an RGBA32 picture onto another at (x, y).
void Over(SDL_Surface* canvas, SDL_Surface* picture, int x, int y) {
  for (int row = 0; row < picture->h; ++row) {
    const int cy = y + row;
    if (cy < 0 || cy >= canvas->h) continue;
    const auto* from = static_cast<const Uint8*>(picture->pixels) + row * picture->pitch;
    auto* to = static_cast<Uint8*>(canvas->pixels) + cy * canvas->pitch;
    for (int column = 0; column < picture->w; ++column) {
      const int cx = x + column;
      if (cx < 0 || cx >= canvas->w) continue;
      const Uint8* s = from + column * 4;
      Uint8* d = to + cx * 4;
      const float sa = s[3] / 255.0f;
      // Skipping clear pixels also keeps out above zero for the division below.
      if (sa <= 0) continue;
      const float da = d[3] / 255.0f;
      const float out = sa + da * (1 - sa);
      // The colours are stored unmultiplied, so each is weighted by its alpha and divided by the
      // combined one. White at half alpha over black at half alpha gives an alpha of 0.75 and a
      // grey of about 170.
      for (int c = 0; c < 3; ++c)
        d[c] = static_cast<Uint8>((s[c] * sa + d[c] * da * (1 - sa)) / out + 0.5f);
      d[3] = static_cast<Uint8>(out * 255.0f + 0.5f);
    }
  }
}

void Draw(SDL_Surface* canvas, const Piece& piece, SDL_Color color, int x, int y) {
  // Set again for each drawing, because the pieces share font handles and the last one laid out
  // may have left another direction or script.
  Shape(piece);
  SDL_Surface* glyphs = TTF_RenderUTF8_Blended(piece.font, piece.text.c_str(), color);
  if (!glyphs) return;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(glyphs);
  if (!rgba) return;
  Over(canvas, rgba, x, y);
  SDL_FreeSurface(rgba);
}

}  // namespace

int MeasureLine(const FontPair& fonts, std::string_view line) {
  if (!fonts.main) return 0;
  return LayOut(fonts, line, text::ParagraphDirection(line)).width;
}

// The returned surface belongs to the caller, who frees it. Null means no main font, empty text,
// nothing with any width, or no memory for the canvas.
SDL_Surface* RenderText(const FontPair& fonts, std::string_view whole, int wrapWidth,
                        LineAlign align, int outline, unsigned rimColor) {
  if (!fonts.main || whole.empty()) return nullptr;
  outline = std::max(outline, 0);
  std::vector<Line> lines;
  // The test is <= so that a text ending in a line break still yields its last, empty line; start
  // then moves past the size and the loop ends.
  for (size_t start = 0; start <= whole.size();) {
    size_t end = whole.find('\n', start);
    if (end == std::string_view::npos) end = whole.size();
    const std::string_view paragraph = whole.substr(start, end - start);
    // Taken from the whole paragraph, so a wrapped line that happens to begin with a word of the
    // other direction keeps the paragraph's order.
    const text::TextDirection direction = text::ParagraphDirection(paragraph);
    for (std::string_view line : BreakParagraph(fonts, paragraph, wrapWidth))
      lines.push_back(LayOut(fonts, line, direction));
    start = end + 1;
  }
  int width = 0;
  int height = 0;
  for (const Line& line : lines) {
    width = std::max(width, line.width);
    height += line.height;
  }
  if (width <= 0 || height <= 0) return nullptr;
  // The rim needs room on both sides: text 100 wide with an outline of 3 gets a canvas of 106.
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width + 2 * outline, height + 2 * outline,
                                                       32, SDL_PIXELFORMAT_RGBA32);
  if (!canvas) return nullptr;
  SDL_FillRect(canvas, nullptr, 0);
  const SDL_Color white{255, 255, 255, 255};
  const SDL_Color rim{static_cast<Uint8>(rimColor >> 24), static_cast<Uint8>(rimColor >> 16),
                      static_cast<Uint8>(rimColor >> 8), static_cast<Uint8>(rimColor)};
  // The rims of every line first, then the glyphs over them, `outline` pixels in.
  for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass) {
    int top = 0;
    for (const Line& line : lines) {
      // With the widest line at 200 and this one at 150, left is 0, 25 or 50 for left, centre and
      // right.
      const int slack = width - line.width;
      const int left = align == LineAlign::Left     ? 0
                       : align == LineAlign::Center ? slack / 2
                                                    : slack;
      for (const Piece& piece : line.pieces) {
        // Lowers a piece with a smaller ascent so that all baselines meet: in a line of ascent 34,
        // a font of ascent 30 starts 4 pixels down.
        const int y = top + line.ascent - TTF_FontAscent(piece.font);
        if (pass == 0) {
          // The outlined picture is larger by the outline on each side, so it is drawn without the
          // offset the white glyphs get. The outline goes back to 0 because the same font also
          // measures text and draws the white pass.
          TTF_SetFontOutline(piece.font, outline);
          Draw(canvas, piece, rim, left + piece.x, y);
          TTF_SetFontOutline(piece.font, 0);
        } else {
          Draw(canvas, piece, white, outline + left + piece.x, outline + y);
        }
      }
      top += line.height;
    }
  }
  return canvas;
}

}  // namespace thumparo
