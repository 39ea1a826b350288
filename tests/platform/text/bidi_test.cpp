/*
 * Checks the order in which mixed left-to-right and right-to-left text is drawn. VisualRuns() cuts
 * a line into runs listed from left to right, and Drawn() joins them into one string, reversing
 * the clusters of right-to-left runs, so a whole line can be compared with what a reader should
 * see. ParagraphDirection() is checked on the same lines, and a last test looks at the runs
 * themselves.
 */
#include "platform/text/bidi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/text/graphemes.h"

namespace thumparo::text {
namespace {

// The line as it appears left to right: each right-to-left run's clusters turned round, as the
// shaper lays them out.
std::string Drawn(const std::string& line, TextDirection paragraph) {
  std::string drawn;
  for (const DirectionRun& run : VisualRuns(line, paragraph)) {
    const std::string part = line.substr(run.begin, run.end - run.begin);
    if (!run.rightToLeft) {
      drawn += part;
      continue;
    }
    // Reversing goes by cluster, not by byte or code point; otherwise UTF-8 sequences would break
    // and Hebrew points would land before their letter.
    std::vector<size_t> starts = GraphemeStarts(part);
    // Tests i before lowering it, so the unsigned index goes from the last cluster down to 0
    // without wrapping, and an empty part is skipped.
    for (size_t i = starts.size(); i-- > 0;)
      drawn +=
          part.substr(starts[i], (i + 1 < starts.size() ? starts[i + 1] : part.size()) - starts[i]);
  }
  return drawn;
}

struct Line {
  const char* name;
  std::string logical;
  // Used twice: as the direction expected from the text and as the one given to VisualRuns().
  TextDirection paragraph;
  std::string drawn;
};

// gtest finds this by argument-dependent lookup and prints the case's name instead of its strings.
void PrintTo(const Line& line, std::ostream* out) {
  *out << line.name;
}

struct BidiTest : ::testing::TestWithParam<Line> {};

TEST_P(BidiTest, DrawsRunsInVisualOrder) {
  const Line& line = GetParam();
  // Digits don't settle the direction: "12" followed by Hebrew is still a right-to-left paragraph,
  // so the number is drawn on the right.
  EXPECT_EQ(ParagraphDirection(line.logical), line.paragraph);
  EXPECT_EQ(Drawn(line.logical, line.paragraph), line.drawn);
}

constexpr auto kLtr = TextDirection::LeftToRight;
constexpr auto kRtl = TextDirection::RightToLeft;

// Hebrew alef, bet, gimel and dalet; Arabic sin, lam, alif and mim.
INSTANTIATE_TEST_SUITE_P(
    Text, BidiTest,
    ::testing::Values(
        Line{"Latin", "Zoe 2", kLtr, "Zoe 2"},
        Line{"Hebrew", "\u05D0\u05D1\u05D2", kRtl, "\u05D2\u05D1\u05D0"},
        Line{"HebrewInLatin", "ab \u05D0\u05D1 cd", kLtr, "ab \u05D1\u05D0 cd"},
        Line{"LatinInHebrew", "\u05D0\u05D1 cd \u05D2\u05D3", kRtl, "\u05D3\u05D2 cd \u05D1\u05D0"},
        Line{"NumberAfterHebrewReadsLeftToRight", "\u05D0\u05D1 123", kRtl, "123 \u05D1\u05D0"},
        Line{"NumberFirstInHebrew", "12 \u05D0\u05D1", kRtl, "\u05D1\u05D0 12"},
        Line{"ArabicWithNumber", "\u0633\u0644\u0627\u0645 42", kRtl,
             "42 \u0645\u0627\u0644\u0633"},
        Line{"TrailingPunctuationFollowsTheParagraph", "\u05D0\u05D1!", kRtl, "!\u05D1\u05D0"},
        Line{"PunctuationBetweenScriptsTakesTheParagraphs", "ab \u05D0\u05D1!", kLtr,
             "ab \u05D1\u05D0!"},
        Line{"EmojiInHebrew", "\u05D0\u05D1 \U0001F44D\U0001F3FD", kRtl,
             "\U0001F44D\U0001F3FD \u05D1\u05D0"},
        Line{"EmojiOnly", "\U0001F468\u200D\U0001F469 \U0001F600", kLtr,
             "\U0001F468\u200D\U0001F469 \U0001F600"},
        Line{"HebrewPointsStayOnTheirLetter", "\u05E9\u05C1\u05B8\u05DC", kRtl,
             "\u05DC\u05E9\u05C1\u05B8"}),
    [](const ::testing::TestParamInfo<Line>& run) { return std::string(run.param.name); });

TEST(BidiRunsTest, EachRunHasOneScriptAndDirection) {
  // Hebrew then Arabic, right to left: the Arabic word is drawn on the left.
  const std::string line = "\u05D0\u05D1 \u0633\u0644";
  const std::vector<DirectionRun> runs = VisualRuns(line, kRtl);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_STREQ(runs[0].script, "Arab");
  EXPECT_EQ(line.substr(runs[0].begin, runs[0].end - runs[0].begin), "\u0633\u0644");
  EXPECT_STREQ(runs[1].script, "Hebr");
  // The space between the words goes with the run before it. Offsets are in bytes: two Hebrew
  // letters of 2 bytes and the space make 0 to 5, and the Arabic word takes 5 to 9.
  EXPECT_EQ(line.substr(runs[1].begin, runs[1].end - runs[1].begin), "\u05D0\u05D1 ");
  EXPECT_TRUE(runs[0].rightToLeft && runs[1].rightToLeft);
  EXPECT_TRUE(VisualRuns("", kLtr).empty());
}

}  // namespace
}  // namespace thumparo::text
