// Grapheme clusters: what a player sees as one letter, so a cut, a count or a backspace never
// splits one. The rules are the extended grapheme clusters of Unicode text segmentation: a
// combining mark, a variation selector, a skin-tone modifier or a tag joins the letter before it,
// a zero-width joiner between two pictographs makes one emoji of them, regional indicators pair
// into flags, and Hangul jamo join into syllables. The property tables cover the scripts and
// symbols names are written in (Latin, Greek, Cyrillic, Hebrew, Arabic, the Indic scripts' main
// marks, Thai, Hangul, kana, emoji), not every code point Unicode has assigned.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace thumparo::text {

enum class GraphemeBreak {
  Other,
  CR,
  LF,
  Control,
  Extend,
  ZWJ,
  RegionalIndicator,
  Prepend,
  SpacingMark,
  L,
  V,
  T,
  LV,
  LVT,
};

GraphemeBreak GraphemeBreakOf(char32_t value);
// Pictographs (emoji and the older symbols emoji are drawn for).
bool IsExtendedPictographic(char32_t value);

// Where the cluster that starts at byte `from` ends (the text's size at its end).
size_t NextGraphemeBoundary(std::string_view text, size_t from);
// The byte offsets at which the clusters start, in order.
std::vector<size_t> GraphemeStarts(std::string_view text);
int CountGraphemes(std::string_view text);
// The byte length of the first `count` clusters (all of the text when it has fewer).
size_t GraphemePrefix(std::string_view text, int count);
// Where the last cluster starts (0 for an empty text).
size_t LastGraphemeStart(std::string_view text);

}  // namespace thumparo::text
