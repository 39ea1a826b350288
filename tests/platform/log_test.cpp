// The debug log keeps one line an entry, whatever text from outside a line carries.
#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace thumparo {
namespace {

// The text is a std::string because the Nul case carries a zero byte, at which a plain C string
// would end.
struct LineCase {
  const char* name;
  std::string text;
  std::string kept;
};

class LogLineTest : public ::testing::TestWithParam<LineCase> {};

// One entry is read back in two places, the log's own lines and a sink, and both must hold the
// escaped text. The sink's copy is checked straight after Error with no flush between, so the sink
// has to run before Error returns.
TEST_P(LogLineTest, ControlCharactersAreWrittenAsEscapes) {
  Log log;
  std::vector<std::string> printed;
  log.AddSink([&](const LogLine& line) { printed.push_back(line.text); });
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

}  // namespace
}  // namespace thumparo
