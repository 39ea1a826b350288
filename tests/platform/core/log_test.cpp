// The debug log keeps one line an entry, whatever text from outside a line carries.
#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/allocation_counter.h"

namespace thumparo {
namespace {

struct LineCase {
  const char* name;
  std::string text;
  std::string kept;
};

class LogLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LogLineTest, ControlCharactersAreWrittenAsEscapes) {
  Log log;
  std::vector<std::string> printed;
  log.AddSink([&](const LogLine& line) { printed.emplace_back(line.text); });
  log.Error(GetParam().text);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text, GetParam().kept);
  EXPECT_EQ(printed, std::vector<std::string>{GetParam().kept});
}

INSTANTIATE_TEST_SUITE_P(Texts, LogLineTest,
                         ::testing::Values(LineCase{"Plain", "Scene \"4\" couldn't be loaded",
                                                    "Scene \"4\" couldn't be loaded"},
                                           LineCase{"LineEnds", "saving to /tmp/a\nb\r failed",
                                                    "saving to /tmp/a\\nb\\r failed"},
                                           LineCase{"TerminalEscape", "name \x1b[2J\x7f",
                                                    "name \\u001b[2J\\u007f"},
                                           LineCase{"Nul", std::string("a\0b", 3), "a\\u0000b"},
                                           LineCase{"Utf8Kept", "Zoë ✓", "Zoë ✓"}),
                         [](const auto& p) { return std::string(p.param.name); });

// A line of `length` bytes that names its number.
std::string Numbered(int number, size_t length) {
  std::string text = "line " + std::to_string(number) + " ";
  text.resize(std::max(length, text.size()), static_cast<char>('a' + number % 26));
  return text;
}

struct HistoryCase {
  const char* name;
  int lines;
  size_t (*length)(int number);
  size_t fewestKept;
  size_t mostKept;
};

class LogHistoryTest : public ::testing::TestWithParam<HistoryCase> {};

// However many lines and however long, the kept history is the newest lines, each whole, in the
// order written, and every line reaches the sinks; writing them allocates nothing.
TEST_P(LogHistoryTest, KeepsTheNewestLinesWholeInOrder) {
  const HistoryCase& c = GetParam();
  std::vector<std::string> texts;
  for (int i = 0; i < c.lines; ++i) texts.push_back(Numbered(i, c.length(i)));
  Log log;
  int printed = 0;
  log.AddSink([&](const LogLine&) { ++printed; });
  const testing::AllocationCounter counting;
  for (const std::string_view text : texts) log.Info(text.substr(0, 4), text.substr(4));
  EXPECT_EQ(counting.Count(), 0);
  EXPECT_EQ(printed, c.lines);
  const LogLines kept = log.Lines();
  EXPECT_GE(kept.size(), c.fewestKept);
  EXPECT_LE(kept.size(), c.mostKept);
  const size_t skipped = texts.size() - kept.size();
  size_t index = 0;
  for (const LogLine& line : kept) {
    ASSERT_EQ(line.text, texts[skipped + index]) << "kept line " << index;
    ++index;
  }
  EXPECT_EQ(index, kept.size());
}

INSTANTIATE_TEST_SUITE_P(
    Histories, LogHistoryTest,
    ::testing::Values(
        HistoryCase{"Few", 40, [](int) -> size_t { return 30; }, 40, 40},
        HistoryCase{"PastTheLineCap", 12345, [](int) -> size_t { return 20; }, 10000, 10000},
        // About a mebibyte of text is kept: a thousand lines of a thousand bytes, give or take
        // the room a line starting over at the ring's start leaves unused.
        HistoryCase{"PastTheTextCap", 3000, [](int) -> size_t { return 1000; }, 1000, 1048},
        HistoryCase{"MixedLengths", 6000,
                    [](int i) -> size_t { return static_cast<size_t>((i * 7919) % 1000); }, 1000,
                    10000}),
    [](const auto& p) { return std::string(p.param.name); });

// A sink that writes a line of its own while one is handed to it: both lines are kept whole, the
// sink's first, as it finished first.
TEST(LogHistoryTest, ASinkWritingALineKeepsBothWhole) {
  Log log;
  log.AddSink([&](const LogLine& line) {
    if (line.text.starts_with("outer")) log.Warning("inner line from the sink");
  });
  log.Error("outer line being written");
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0].text, "inner line from the sink");
  EXPECT_EQ(log.Lines()[1].text, "outer line being written");
  EXPECT_EQ(log.Lines()[1].level, LogLevel::Error);
}

TEST(LogHistoryTest, ALineLongerThanTheKeptTextKeepsItsStartAndReachesTheSinksWhole) {
  Log log;
  size_t printed = 0;
  log.AddSink([&](const LogLine& line) { printed = line.text.size(); });
  log.Info("before");
  const std::string huge = Numbered(1, 3 << 20);
  log.Info(huge);
  EXPECT_EQ(printed, huge.size());
  ASSERT_EQ(log.Lines().size(), 1u) << "the earlier line made room";
  EXPECT_EQ(log.Lines()[0].text, std::string_view(huge).substr(0, 1 << 20));
  log.Info("after");
  EXPECT_EQ(log.Lines().back().text, "after");
  log.Clear();
  EXPECT_TRUE(log.Lines().empty());
  log.Info("again");
  EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace thumparo
