#include "platform/data/decimal.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace thumparo {

bool ParseDecimal(std::string_view text, double& value) {
  // The shape first; strtod then reads what is certainly a plain decimal (it would also take
  // spaces, "+", hexadecimal and "inf").
  size_t at = 0;
  if (at < text.size() && text[at] == '-') ++at;
  size_t digits = 0;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at, ++digits;
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at, ++digits;
  }
  if (digits == 0) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    size_t exponent = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at, ++exponent;
    if (exponent == 0) return false;
  }
  if (at != text.size()) return false;
  const std::string copy(text);
  const double read = std::strtod(copy.c_str(), nullptr);
  if (!std::isfinite(read)) return false;
  value = read;
  return true;
}

}  // namespace thumparo
