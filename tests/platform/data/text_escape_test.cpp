// Outside text in a one-line message: controls as escapes, bytes outside well-formed UTF-8 as
// \xNN, well-formed UTF-8 kept.
#include "platform/data/text_escape.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace thumparo {
namespace {

struct Escaped {
  std::string_view text;
  const char* shown;
};

class EscapeControlsTest : public ::testing::TestWithParam<Escaped> {};

TEST_P(EscapeControlsTest, KeepsTheMessageOnOneReadableLine) {
  EXPECT_EQ(EscapeControls(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EscapeControlsTest,
    ::testing::Values(Escaped{"plain text", "plain text"}, Escaped{"a\nb\tc\rd", "a\\nb\\tc\\rd"},
                      Escaped{std::string_view("nul\0here", 8), "nul\\u0000here"},
                      Escaped{"\x1b[2J\x7f", "\\u001b[2J\\u007f"},
                      Escaped{"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb2",
                              "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb2"},
                      Escaped{"\xc2\x9b"
                              "2J",
                              "\\u009b2J"},                        // a C1 control
                      Escaped{"\xef\xbb\xbfwait", "\\ufeffwait"},  // a byte-order mark
                      Escaped{"a\xe2\x80\xae"
                              "cba",
                              "a\\u202ecba"},  // a direction override
                      Escaped{"\xe2\x80\x94 \xe2\x80\x8b", "\xe2\x80\x94 \\u200b"},  // a dash kept
                      Escaped{"\xff\xfe", "\\xff\\xfe"},                             // never UTF-8
                      Escaped{"\x80x", "\\x80x"},                           // a stray continuation
                      Escaped{"\xc0\xaf", "\\xc0\\xaf"},                    // overlong
                      Escaped{"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
                      Escaped{"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
                      Escaped{"cut \xe2\x82", "cut \\xe2\\x82"}));          // cut off at the end

}  // namespace
}  // namespace thumparo
