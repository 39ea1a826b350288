// A decimal number written as a person writes one: an optional minus, digits with an optional
// point, an optional exponent ("-1.5", "2e3", ".5"). The whole text must be the number: no sign
// "+", no spaces, no hexadecimal, and nothing after it. Infinities and NaN are refused. (What
// std::from_chars takes for a double, which not every standard library offers.)
#pragma once

#include <string_view>

namespace thumparo {

bool ParseDecimal(std::string_view text, double& value);

}  // namespace thumparo
