/*
 * Checks the splitting of UTF-8 text into the clusters a reader takes for single letters, over
 * accents, Hebrew and Arabic marks, emoji sequences, flags, Hangul and broken bytes. Each case
 * gives a text and its expected clusters, and one test body holds GraphemeStarts(),
 * CountGraphemes(), GraphemePrefix() and LastGraphemeStart() to that same list, so the four can't
 * disagree on a case.
 */
#include "platform/text/graphemes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace thumparo::text {
namespace {

struct Clusters {
  const char* name;
  std::string text;
  // Joined together these must give the text again, as the test adds up their sizes to find the
  // boundaries.
  std::vector<std::string> clusters;
};

void PrintTo(const Clusters& c, std::ostream* out) {
  *out << c.name;
}

struct GraphemesTest : ::testing::TestWithParam<Clusters> {};

TEST_P(GraphemesTest, SplitsWhereAReaderSeesANewLetter) {
  const Clusters& c = GetParam();
  std::vector<std::string> found;
  // Byte offsets where clusters begin. A cluster ends where the next one starts, and the last ends
  // with the text.
  const std::vector<size_t> starts = GraphemeStarts(c.text);
  for (size_t i = 0; i < starts.size(); ++i)
    found.push_back(c.text.substr(
        starts[i], (i + 1 < starts.size() ? starts[i + 1] : c.text.size()) - starts[i]));
  EXPECT_EQ(found, c.clusters);
  EXPECT_EQ(CountGraphemes(c.text), static_cast<int>(c.clusters.size()));
  // A cut after any number of clusters ends on a boundary.
  size_t length = 0;
  for (size_t n = 0; n <= c.clusters.size(); ++n) {
    EXPECT_EQ(GraphemePrefix(c.text, static_cast<int>(n)), length);
    if (n < c.clusters.size()) length += c.clusters[n].size();
  }
  // An empty text has no starts, and 0 is expected for it.
  EXPECT_EQ(LastGraphemeStart(c.text), starts.empty() ? 0 : starts.back());
}

INSTANTIATE_TEST_SUITE_P(
    Text, GraphemesTest,
    ::testing::Values(
        Clusters{"Latin", "Zoe", {"Z", "o", "e"}},
        Clusters{"CombiningAccent", "Zoe\u0308!", {"Z", "o", "e\u0308", "!"}},
        Clusters{"PrecomposedAccent", "Zo\u00EB", {"Z", "o", "\u00EB"}},
        Clusters{"CrLf", "a\r\nb", {"a", "\r\n", "b"}},
        Clusters{"HebrewPoints",
                 "\u05E9\u05C1\u05B8\u05DC\u05D5\u05B9\u05DD",
                 {"\u05E9\u05C1\u05B8", "\u05DC", "\u05D5\u05B9", "\u05DD"}},
        Clusters{"ArabicMarks",
                 "\u0645\u064E\u0631\u0652\u062D\u064E\u0628\u064B\u0627",
                 {"\u0645\u064E", "\u0631\u0652", "\u062D\u064E", "\u0628\u064B", "\u0627"}},
        Clusters{"ThaiSpacingMark", "\u0E01\u0E33\u0E02", {"\u0E01\u0E33", "\u0E02"}},
        Clusters{
            "SkinTone", "\U0001F44D\U0001F3FD\U0001F44D", {"\U0001F44D\U0001F3FD", "\U0001F44D"}},
        Clusters{"VariationSelector", "\u2764\uFE0F\u2764", {"\u2764\uFE0F", "\u2764"}},
        Clusters{"ZwjFamily",
                 "\U0001F468\u200D\U0001F469\u200D\U0001F467a",
                 {"\U0001F468\u200D\U0001F469\u200D\U0001F467", "a"}},
        Clusters{"ZwjWithToneAndSelector",
                 "\U0001F469\U0001F3FD\u200D\u2764\uFE0F\u200D\U0001F468",
                 {"\U0001F469\U0001F3FD\u200D\u2764\uFE0F\u200D\U0001F468"}},
        Clusters{"JoinerAfterALetterJoinsNoEmoji", "a\u200D\U0001F600", {"a\u200D", "\U0001F600"}},
        Clusters{"FlagsPairUp",
                 "\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA\U0001F1EF",
                 {"\U0001F1EB\U0001F1F7", "\U0001F1E9\U0001F1EA", "\U0001F1EF"}},
        Clusters{"TagFlag",
                 "\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F!",
                 {"\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F", "!"}},
        Clusters{"Keycap", "1\uFE0F\u20E32", {"1\uFE0F\u20E3", "2"}},
        Clusters{"HangulSyllables", "\uD55C\uAE00", {"\uD55C", "\uAE00"}},
        Clusters{"HangulJamo", "\u1112\u1161\u11AB\u1100", {"\u1112\u1161\u11AB", "\u1100"}},
        Clusters{"BrokenUtf8", "a\xFF\xE2\x82", {"a", "\xFF", "\xE2", "\x82"}},
        Clusters{"Empty", "", {}}),
    [](const ::testing::TestParamInfo<Clusters>& run) { return std::string(run.param.name); });

}  // namespace
}  // namespace thumparo::text
