// Reading UTF-8 one code point at a time. A byte that does not start a well-formed sequence
// (a stray continuation byte, a cut or overlong sequence, a surrogate) reads as U+FFFD one byte
// long, so every byte of any text belongs to exactly one code point and nothing reads past the end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace thumparo::text {

struct CodePoint {
  char32_t value = 0;
  size_t size = 0;  // bytes; 0 only at the end of the text
};

inline constexpr char32_t kReplacement = 0xFFFD;

// The code point starting at byte `at` (size 0 when `at` is at or past the end).
CodePoint DecodeAt(std::string_view text, size_t at);

void AppendUtf8(std::string& out, char32_t value);

}  // namespace thumparo::text
