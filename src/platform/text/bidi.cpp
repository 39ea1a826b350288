/*
 * Turns one line of UTF-8 into runs the shaper can draw from left to right. VisualRuns cuts the
 * line into grapheme clusters, gives each a Kind and a script, and then rewrites the kinds in
 * passes whose order matters: numbers first, then Arabic letters, then neutrals. The final kinds
 * become levels, neighbours of equal level and matching script merge into runs, and the runs are
 * reversed level by level. ParagraphDirection uses the same classification to find the base
 * direction a caller can pass in.
 */
#include "platform/text/bidi.h"

#include <algorithm>
#include <cstring>

#include "platform/text/graphemes.h"
#include "platform/text/utf8.h"

namespace thumparo::text {

namespace {

enum class Kind { L, R, AL, EN, AN, N };

bool IsRightToLeftLetter(char32_t v) {
  return (v >= 0x0590 && v <= 0x05FF) || (v >= 0x07C0 && v <= 0x085F) ||
         (v >= 0xFB1D && v <= 0xFB4F) || (v >= 0x10800 && v <= 0x10FFF) ||
         (v >= 0x1E800 && v <= 0x1EFFF) || v == 0x200F;
}

bool IsArabicLetter(char32_t v) {
  return (v >= 0x0600 && v <= 0x06FF) || (v >= 0x0700 && v <= 0x074F) ||
         (v >= 0x0750 && v <= 0x077F) || (v >= 0x0860 && v <= 0x08FF) ||
         (v >= 0xFB50 && v <= 0xFDFF) || (v >= 0xFE70 && v <= 0xFEFF);
}

// ASCII digits count as neutral here, so KindOf has to test for numbers before it calls this.
bool IsNeutral(char32_t v) {
  if (v < 0x80) return !((v >= 'A' && v <= 'Z') || (v >= 'a' && v <= 'z'));
  if (v >= 0x80 && v <= 0xBF) return v != 0xAA && v != 0xB5 && v != 0xBA;
  if (v == 0xD7 || v == 0xF7) return true;
  // 0x200E, the left-to-right mark, is left out so that KindOf falls through to L for it; its
  // partner 0x200F is caught earlier as R.
  if (v >= 0x2000 && v <= 0x2BFF) return v != 0x200E && !(v >= 0x2070 && v <= 0x2079);
  if (v >= 0x3000 && v <= 0x303F) return true;
  if (v >= 0xFE50 && v <= 0xFE6F) return true;
  if (v >= 0xFF01 && v <= 0xFF0F) return true;
  if (v >= 0x1F000 && v <= 0x1FBFF) return true;
  return v == 0xFFFD || GraphemeBreakOf(v) == GraphemeBreak::Extend ||
         GraphemeBreakOf(v) == GraphemeBreak::ZWJ || GraphemeBreakOf(v) == GraphemeBreak::Control;
}

// The tests overlap, so the first match decides. Both digit tests precede the letter tests because
// 0x0660 to 0x0669 and 0x06F0 to 0x06F9 lie inside the range IsArabicLetter accepts. Arabic comes
// before neutral so that a vowel mark such as 0x064B, an Extend character, still reads as AL.
Kind KindOf(char32_t v) {
  if ((v >= '0' && v <= '9') || (v >= 0x06F0 && v <= 0x06F9) || v == 0xB2 || v == 0xB3 ||
      v == 0xB9 || (v >= 0x2070 && v <= 0x2079) || (v >= 0xFF10 && v <= 0xFF19))
    return Kind::EN;
  if ((v >= 0x0660 && v <= 0x0669) || v == 0x066B || v == 0x066C) return Kind::AN;
  if (IsRightToLeftLetter(v)) return Kind::R;
  if (IsArabicLetter(v)) return Kind::AL;
  if (IsNeutral(v)) return Kind::N;
  return Kind::L;
}

// Covers the bytes from begin up to but not including end. The passes in VisualRuns overwrite kind
// in place, so its meaning depends on how far they have got.
struct Cluster {
  size_t begin;
  size_t end;
  Kind kind;
  const char* script;
  int level = 0;
};

bool IsCommon(const char* script) {
  return std::strcmp(script, "Zyyy") == 0;
}

}  // namespace

const char* ScriptOf(char32_t v) {
  if ((v >= 'A' && v <= 'Z') || (v >= 'a' && v <= 'z') ||
      (v >= 0xC0 && v <= 0x24F && v != 0xD7 && v != 0xF7) || (v >= 0x1E00 && v <= 0x1EFF))
    return "Latn";
  if ((v >= 0x0370 && v <= 0x03FF) || (v >= 0x1F00 && v <= 0x1FFF)) return "Grek";
  if (v >= 0x0400 && v <= 0x052F) return "Cyrl";
  if (v >= 0x0530 && v <= 0x058F) return "Armn";
  if ((v >= 0x0590 && v <= 0x05FF) || (v >= 0xFB1D && v <= 0xFB4F)) return "Hebr";
  // 0x0640 is kept out of "Arab" and ends as "Zyyy", so it joins the script of its neighbours.
  if (IsArabicLetter(v) && v != 0x0640) return "Arab";
  if (v >= 0x0900 && v <= 0x097F) return "Deva";
  if (v >= 0x0E00 && v <= 0x0E7F) return "Thai";
  if (v >= 0x10A0 && v <= 0x10FF) return "Geor";
  if ((v >= 0x1100 && v <= 0x11FF) || (v >= 0x3130 && v <= 0x318F) || (v >= 0xAC00 && v <= 0xD7AF))
    return "Hang";
  if (v >= 0x3040 && v <= 0x309F) return "Hira";
  if (v >= 0x30A0 && v <= 0x30FF) return "Kana";
  if ((v >= 0x3400 && v <= 0x4DBF) || (v >= 0x4E00 && v <= 0x9FFF)) return "Hani";
  return "Zyyy";
}

// Digits and neutrals are stepped over, so "12 " followed by a Hebrew letter gives right to left.
TextDirection ParagraphDirection(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    const CodePoint point = DecodeAt(text, at);
    const Kind kind = KindOf(point.value);
    if (kind == Kind::L) return TextDirection::LeftToRight;
    if (kind == Kind::R || kind == Kind::AL) return TextDirection::RightToLeft;
    at += point.size;
  }
  return TextDirection::LeftToRight;
}

std::vector<DirectionRun> VisualRuns(std::string_view line, TextDirection paragraph) {
  const int base = paragraph == TextDirection::RightToLeft ? 1 : 0;
  const Kind baseKind = base ? Kind::R : Kind::L;
  std::vector<Cluster> clusters;
  for (size_t at = 0; at < line.size();) {
    const size_t end = NextGraphemeBoundary(line, at);
    const char32_t first = DecodeAt(line, at).value;
    clusters.push_back({at, end, KindOf(first), ScriptOf(first)});
    at = end;
  }
  // Numbers take their meaning from the last strong letter before them.
  Kind strong = baseKind;
  for (Cluster& c : clusters) {
    if (c.kind == Kind::L || c.kind == Kind::R || c.kind == Kind::AL) strong = c.kind;
    // AL turns EN into AN, L turns it into L, and after R it stays EN. At the start of a line the
    // paragraph's direction stands in for the missing letter.
    if (c.kind == Kind::EN && strong == Kind::AL) c.kind = Kind::AN;
    if (c.kind == Kind::EN && strong == Kind::L) c.kind = Kind::L;
  }
  // AL can merge into R only now, since the number pass above had to tell them apart.
  for (Cluster& c : clusters)
    if (c.kind == Kind::AL) c.kind = Kind::R;
  // Neutrals: the direction on both sides when it agrees (numbers count as right to left), else
  // the paragraph's.
  const auto sideOf = [&](Kind kind) { return kind == Kind::L ? Kind::L : Kind::R; };
  for (size_t i = 0; i < clusters.size();) {
    if (clusters[i].kind != Kind::N) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < clusters.size() && clusters[j].kind == Kind::N) ++j;
    // The edges of the line act as the paragraph's direction, so trailing spaces stay on the
    // paragraph's side.
    const Kind before = i == 0 ? baseKind : sideOf(clusters[i - 1].kind);
    const Kind after = j == clusters.size() ? baseKind : sideOf(clusters[j].kind);
    const Kind resolved = before == after ? before : baseKind;
    for (size_t k = i; k < j; ++k) clusters[k].kind = resolved;
    i = j;
  }
  int highest = base;
  for (Cluster& c : clusters) {
    // Odd levels read right to left and even ones left to right. In a left-to-right paragraph L is
    // 0, R is 1 and remaining numbers are 2; in a right-to-left one both L and numbers sit at 2.
    if (base == 0)
      c.level = c.kind == Kind::R ? 1 : (c.kind == Kind::L ? 0 : 2);
    else
      c.level = c.kind == Kind::R ? 1 : 2;
    highest = std::max(highest, c.level);
  }
  // Runs: one level and one script; common characters join the script around them.
  std::vector<DirectionRun> runs;
  for (const Cluster& c : clusters) {
    if (!runs.empty() && runs.back().level == c.level && runs.back().end == c.begin &&
        (IsCommon(c.script) || IsCommon(runs.back().script) ||
         std::strcmp(runs.back().script, c.script) == 0)) {
      runs.back().end = c.end;
      // A run that began with common characters takes the first real script it meets, so "(abc" is
      // one "Latn" run.
      if (IsCommon(runs.back().script)) runs.back().script = c.script;
      continue;
    }
    runs.push_back({c.begin, c.end, c.level % 2 == 1, c.script, c.level});
  }
  // From the highest level down to 1, reverse every stretch of runs at that level or above.
  for (int level = highest; level >= 1; --level) {
    for (size_t i = 0; i < runs.size();) {
      if (runs[i].level < level) {
        ++i;
        continue;
      }
      size_t j = i;
      while (j < runs.size() && runs[j].level >= level) ++j;
      std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i),
                   runs.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
    }
  }
  return runs;
}

}  // namespace thumparo::text
