/*
 * Splits UTF-8 text into grapheme clusters by looking at neighbouring code points. GraphemeBreakOf
 * sorts a code point into a break class with fixed comparisons and sorted range tables, and
 * NextGraphemeBoundary walks forward from a cluster's start until a pair of classes calls for a
 * break. The counting, listing, prefix and last-cluster functions repeat that step from byte 0. No
 * state is kept between calls, so each offset passed in must itself be a cluster start.
 */
#include "platform/text/graphemes.h"

#include <algorithm>
#include <array>

#include "platform/text/utf8.h"

namespace thumparo::text {

namespace {

// Both ends are inclusive; a single code point has first equal to last.
struct Range {
  char32_t first;
  char32_t last;
};

// The ranges must be sorted and must not overlap, because one candidate is checked.
template <size_t N>
bool InRanges(const std::array<Range, N>& ranges, char32_t value) {
  // Finds the first range that starts after the value, so the range before it is the one that
  // could hold it. For 0x05BE in kExtend that is 0x0591 to 0x05BD, which ends too early, so the
  // answer is false. A value below the first range has no predecessor, hence the test against
  // begin().
  const auto found = std::upper_bound(ranges.begin(), ranges.end(), value,
                                      [](char32_t v, const Range& r) { return v < r.first; });
  return found != ranges.begin() && value <= std::prev(found)->last;
}

// Combining marks, variation selectors, skin-tone modifiers and tags; sorted.
constexpr std::array<Range, 72> kExtend{{
    {0x0300, 0x036F},   {0x0483, 0x0489},   {0x0591, 0x05BD},   {0x05BF, 0x05BF},
    {0x05C1, 0x05C2},   {0x05C4, 0x05C5},   {0x05C7, 0x05C7},   {0x0610, 0x061A},
    {0x064B, 0x065F},   {0x0670, 0x0670},   {0x06D6, 0x06DC},   {0x06DF, 0x06E4},
    {0x06E7, 0x06E8},   {0x06EA, 0x06ED},   {0x0711, 0x0711},   {0x0730, 0x074A},
    {0x07EB, 0x07F3},   {0x0816, 0x082D},   {0x0859, 0x085B},   {0x0898, 0x089F},
    {0x08CA, 0x08E1},   {0x08E3, 0x0902},   {0x093A, 0x093A},   {0x093C, 0x093C},
    {0x0941, 0x0948},   {0x094D, 0x094D},   {0x0951, 0x0957},   {0x0962, 0x0963},
    {0x0981, 0x0981},   {0x09BC, 0x09BC},   {0x09C1, 0x09C4},   {0x09CD, 0x09CD},
    {0x0A01, 0x0A02},   {0x0A3C, 0x0A3C},   {0x0A41, 0x0A51},   {0x0A70, 0x0A71},
    {0x0A81, 0x0A82},   {0x0ABC, 0x0ABC},   {0x0AC1, 0x0AC8},   {0x0ACD, 0x0ACD},
    {0x0B01, 0x0B01},   {0x0B3C, 0x0B3C},   {0x0BC0, 0x0BC0},   {0x0BCD, 0x0BCD},
    {0x0C3E, 0x0C40},   {0x0C46, 0x0C56},   {0x0CBC, 0x0CBC},   {0x0CCC, 0x0CCD},
    {0x0D41, 0x0D44},   {0x0D4D, 0x0D4D},   {0x0E31, 0x0E31},   {0x0E34, 0x0E3A},
    {0x0E47, 0x0E4E},   {0x0EB1, 0x0EB1},   {0x0EB4, 0x0EBC},   {0x0EC8, 0x0ECE},
    {0x1AB0, 0x1AFF},   {0x1DC0, 0x1DFF},   {0x200C, 0x200C},   {0x20D0, 0x20F0},
    {0x302A, 0x302F},   {0x3099, 0x309A},   {0xFB1E, 0xFB1E},   {0xFE00, 0xFE0F},
    {0xFE20, 0xFE2F},   {0xFF9E, 0xFF9F},   {0x1D165, 0x1D169}, {0x1D16D, 0x1D172},
    {0x1F3FB, 0x1F3FF}, {0xE0020, 0xE007F}, {0xE0100, 0xE01EF}, {0xE01F0, 0xE01F0},
}};

// These join the cluster before them as Extend does, but they end a pictograph run. Keep the array
// size equal to the number of entries: a larger size would add zero ranges at the end and break
// the sort order that InRanges needs.
constexpr std::array<Range, 14> kSpacingMark{{
    {0x0903, 0x0903},
    {0x093B, 0x093B},
    {0x093E, 0x0940},
    {0x0949, 0x094C},
    {0x094E, 0x094F},
    {0x0982, 0x0983},
    {0x09BF, 0x09C0},
    {0x09C7, 0x09CC},
    {0x0A03, 0x0A03},
    {0x0A3E, 0x0A40},
    {0x0A83, 0x0A83},
    {0x0ABE, 0x0AC0},
    {0x0E33, 0x0E33},
    {0x0EB3, 0x0EB3},
}};

// These attach forward: the character after one stays in its cluster unless it is a control or
// line break.
constexpr std::array<Range, 4> kPrepend{{
    {0x0600, 0x0605},
    {0x06DD, 0x06DD},
    {0x070F, 0x070F},
    {0x08E2, 0x08E2},
}};

// Regional indicators (0x1F1E6 to 0x1F1FF) and skin tones (0x1F3FB to 0x1F3FF) fall in gaps
// between the ranges, since they follow the pairing and Extend rules instead.
constexpr std::array<Range, 40> kPictographic{{
    {0x00A9, 0x00A9},   {0x00AE, 0x00AE},   {0x203C, 0x203C},   {0x2049, 0x2049},
    {0x2122, 0x2122},   {0x2139, 0x2139},   {0x2194, 0x2199},   {0x21A9, 0x21AA},
    {0x231A, 0x231B},   {0x2328, 0x2328},   {0x2388, 0x2388},   {0x23CF, 0x23CF},
    {0x23E9, 0x23F3},   {0x23F8, 0x23FA},   {0x24C2, 0x24C2},   {0x25AA, 0x25AB},
    {0x25B6, 0x25B6},   {0x25C0, 0x25C0},   {0x25FB, 0x25FE},   {0x2600, 0x27BF},
    {0x2934, 0x2935},   {0x2B05, 0x2B07},   {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},
    {0x2B55, 0x2B55},   {0x3030, 0x3030},   {0x303D, 0x303D},   {0x3297, 0x3297},
    {0x3299, 0x3299},   {0x1F000, 0x1F0FF}, {0x1F10D, 0x1F10F}, {0x1F12F, 0x1F12F},
    {0x1F16C, 0x1F171}, {0x1F17E, 0x1F17F}, {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A},
    {0x1F1AD, 0x1F1E5}, {0x1F201, 0x1F3FA}, {0x1F400, 0x1FAFF}, {0x1FC00, 0x1FFFD},
}};

bool IsHangulSyllable(char32_t value) {
  return value >= 0xAC00 && value <= 0xD7A3;
}

}  // namespace

bool IsExtendedPictographic(char32_t value) {
  return InRanges(kPictographic, value);
}

// CR and LF must be tested before the control range, which would otherwise take them and lose the
// CR LF pair.
GraphemeBreak GraphemeBreakOf(char32_t value) {
  if (value == '\r') return GraphemeBreak::CR;
  if (value == '\n') return GraphemeBreak::LF;
  if (value == 0x200D) return GraphemeBreak::ZWJ;
  if (value < 0x20 || (value >= 0x7F && value < 0xA0) || value == 0x200B || value == 0x2028 ||
      value == 0x2029 || value == 0xFEFF)
    return GraphemeBreak::Control;
  if (value >= 0x1F1E6 && value <= 0x1F1FF) return GraphemeBreak::RegionalIndicator;
  if (InRanges(kExtend, value)) return GraphemeBreak::Extend;
  if (InRanges(kSpacingMark, value)) return GraphemeBreak::SpacingMark;
  if (InRanges(kPrepend, value)) return GraphemeBreak::Prepend;
  if ((value >= 0x1100 && value <= 0x115F) || (value >= 0xA960 && value <= 0xA97C))
    return GraphemeBreak::L;
  if ((value >= 0x1160 && value <= 0x11A7) || (value >= 0xD7B0 && value <= 0xD7C6))
    return GraphemeBreak::V;
  if ((value >= 0x11A8 && value <= 0x11FF) || (value >= 0xD7CB && value <= 0xD7FB))
    return GraphemeBreak::T;
  // Precomposed syllables come in blocks of 28: one without a final consonant, then 27 with one.
  // 0xAC00 gives remainder 0 and is LV, 0xAC01 gives 1 and is LVT, and 0xAC1C gives 28 % 28 = 0
  // and is LV again.
  if (IsHangulSyllable(value))
    return (value - 0xAC00) % 28 == 0 ? GraphemeBreak::LV : GraphemeBreak::LVT;
  return GraphemeBreak::Other;
}

// Joins code points for as long as the rules allow and returns the offset of the first one that
// does not join. The first code point is taken without a test, so the result is past `from`
// whenever `from` is inside the text, and loops built on this function end.
size_t NextGraphemeBoundary(std::string_view text, size_t from) {
  using B = GraphemeBreak;
  CodePoint current = DecodeAt(text, from);
  if (current.size == 0) return text.size();
  B before = GraphemeBreakOf(current.value);
  // A pictograph and the marks after it, waiting for a joiner and the next pictograph.
  bool pictographRun = IsExtendedPictographic(current.value);
  bool joinedPictograph = false;  // the last was a joiner after such a run
  int regionalIndicators = before == B::RegionalIndicator ? 1 : 0;
  size_t at = from + current.size;
  while (at < text.size()) {
    const CodePoint next = DecodeAt(text, at);
    const B after = GraphemeBreakOf(next.value);
    const bool pictograph = IsExtendedPictographic(next.value);
    bool join = false;
    // The branches are in order of precedence. CR LF has to come before the rule that breaks
    // around controls, and that rule before the one for marks, so a combining mark after a newline
    // starts its own cluster.
    if (before == B::CR && after == B::LF) {
      join = true;  // GB3
    } else if (before == B::CR || before == B::LF || before == B::Control || after == B::CR ||
               after == B::LF || after == B::Control) {
      join = false;  // GB4, GB5
    } else if (before == B::L &&
               (after == B::L || after == B::V || after == B::LV || after == B::LVT)) {
      join = true;  // GB6
    } else if ((before == B::LV || before == B::V) && (after == B::V || after == B::T)) {
      join = true;  // GB7
    } else if ((before == B::LVT || before == B::T) && after == B::T) {
      join = true;  // GB8
    } else if (after == B::Extend || after == B::ZWJ || after == B::SpacingMark ||
               before == B::Prepend) {
      join = true;  // GB9, GB9a, GB9b
    } else if (joinedPictograph && pictograph) {
      join = true;  // GB11
    } else if (before == B::RegionalIndicator && after == B::RegionalIndicator) {
      // The count covers the indicators already in this cluster. With one the next joins, with two
      // it does not, so four in a row give two flags.
      join = regionalIndicators % 2 == 1;  // GB12, GB13: flags pair up
    }
    if (!join) break;
    // Has to be worked out before pictographRun changes, because the joiner itself clears that
    // flag. For pictograph, skin tone, joiner, pictograph: the skin tone keeps the run, the joiner
    // sets joinedPictograph, and the last pictograph joins and opens a new run, so longer chains
    // also hold together.
    joinedPictograph = pictographRun && after == B::ZWJ;
    if (pictograph)
      pictographRun = true;
    else if (after != B::Extend)
      pictographRun = false;
    if (after == B::RegionalIndicator) ++regionalIndicators;
    before = after;
    at += next.size;
  }
  return at;
}

std::vector<size_t> GraphemeStarts(std::string_view text) {
  std::vector<size_t> starts;
  for (size_t at = 0; at < text.size(); at = NextGraphemeBoundary(text, at)) starts.push_back(at);
  return starts;
}

int CountGraphemes(std::string_view text) {
  int count = 0;
  for (size_t at = 0; at < text.size(); at = NextGraphemeBoundary(text, at)) ++count;
  return count;
}

// A zero or negative count gives 0, an empty prefix.
size_t GraphemePrefix(std::string_view text, int count) {
  size_t at = 0;
  for (int i = 0; i < count && at < text.size(); ++i) at = NextGraphemeBoundary(text, at);
  return at;
}

// Walks from the front, because whether a boundary falls between two flags or joined emoji depends
// on what came before. The cost grows with the whole text, not with the last cluster.
size_t LastGraphemeStart(std::string_view text) {
  size_t last = 0;
  for (size_t at = 0; at < text.size(); at = NextGraphemeBoundary(text, at)) last = at;
  return last;
}

}  // namespace thumparo::text
