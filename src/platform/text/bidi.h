// Right-to-left and left-to-right text on one line, in the order it is drawn. A small form of the
// Unicode bidirectional algorithm, enough for names and labels: no embeddings, overrides or
// isolates. Each grapheme cluster takes the direction of its first code point: strong right to
// left (Hebrew, Arabic and the other right-to-left scripts), strong left to right (letters of
// other scripts), numbers (European and Arabic digits: they read left to right wherever they
// stand) or neutral (spaces, punctuation, symbols, emoji). Neutrals between two strong runs of one
// direction take it, other neutrals take the paragraph's; numbers after Arabic letters count as
// Arabic numbers, after left-to-right letters as left to right.
//
// The runs are whole clusters of one direction and one script, listed left to right as they are
// drawn; a right-to-left run's own letters are laid out by the shaper in that direction.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace thumparo::text {

enum class TextDirection { LeftToRight, RightToLeft };

// The direction of the first strong character; left to right when there is none.
TextDirection ParagraphDirection(std::string_view text);

struct DirectionRun {
  size_t begin = 0;  // bytes of the line
  size_t end = 0;
  bool rightToLeft = false;
  const char* script = "Zyyy";  // ISO 15924 code for the shaper; "Zyyy" for common characters
  int level = 0;                // the bidirectional embedding level
};

// The runs of one line (no line breaks in it) in drawing order, left to right.
std::vector<DirectionRun> VisualRuns(std::string_view line, TextDirection paragraph);

// The script of one code point, as VisualRuns names it ("Zyyy" for shared characters).
const char* ScriptOf(char32_t value);

}  // namespace thumparo::text
