/*
 * Feeds each text of one table to ParseDecimal and checks the returned flag against whether the
 * case holds a value, then the output: the expected number if read, the old content if refused.
 */
#include "platform/data/decimal.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace thumparo {
namespace {

struct DecimalCase {
  const char* name;
  const char* text;
  std::optional<double> value;  // none: refused
};

class DecimalTest : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalTest, ReadsAPlainDecimalAndRefusesAnythingElse) {
  // No case expects -7, so both a success that writes nothing and a refusal that writes something
  // are caught.
  double value = -7;
  const bool read = ParseDecimal(GetParam().text, value);
  ASSERT_EQ(read, GetParam().value.has_value());
  if (read)
    EXPECT_DOUBLE_EQ(value, *GetParam().value);
  else
    EXPECT_EQ(value, -7);  // untouched
}

// 1e999 is beyond the largest double, about 1.8e308, and must be refused, not read as infinity.
// The names become test names, so they must stay unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Texts, DecimalTest,
    ::testing::Values(
        DecimalCase{"Whole", "12", 12.0}, DecimalCase{"Negative", "-1.5", -1.5},
        DecimalCase{"LeadingPoint", ".5", 0.5}, DecimalCase{"TrailingPoint", "3.", 3.0},
        DecimalCase{"Exponent", "2e3", 2000.0}, DecimalCase{"SignedExponent", "1E-2", 0.01},
        DecimalCase{"Empty", "", std::nullopt}, DecimalCase{"Plus", "+1", std::nullopt},
        DecimalCase{"Space", " 1", std::nullopt}, DecimalCase{"Trailing", "1s", std::nullopt},
        DecimalCase{"Hex", "0x10", std::nullopt}, DecimalCase{"Infinity", "inf", std::nullopt},
        DecimalCase{"Overflow", "1e999", std::nullopt}, DecimalCase{"NaN", "nan", std::nullopt},
        DecimalCase{"PointAlone", ".", std::nullopt},
        DecimalCase{"BareExponent", "1e", std::nullopt}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace thumparo
