/*
 * Shows each number twice in a label that held a longer caption, so that leftover characters or a
 * spoiled repeat would differ from std::to_string.
 */
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace thumparo {
namespace {

class TextNumberTest : public ::testing::TestWithParam<int> {};

TEST_P(TextNumberTest, ShowsItAsToStringWritesIt) {
  Text label;
  label.text = "a caption much longer than any number";
  label.ShowNumber(GetParam());
  EXPECT_EQ(label.text, std::to_string(GetParam()));
  label.ShowNumber(GetParam());  // shown already: the same text
  EXPECT_EQ(label.text, std::to_string(GetParam()));
}

// INT_MIN has no positive int counterpart, so code that negates it first would overflow.
INSTANTIATE_TEST_SUITE_P(Values, TextNumberTest,
                         ::testing::Values(0, 7, 45, -12, 1000000, INT_MAX, INT_MIN));

}  // namespace
}  // namespace thumparo
