#include "platform/data/text_escape.h"

#include <cstdio>

namespace thumparo {

namespace {

unsigned char Byte(std::string_view text, size_t i) {
  return static_cast<unsigned char>(text[i]);
}

void AppendCode(std::string& out, const char* format, unsigned value) {
  char code[8];
  std::snprintf(code, sizeof code, format, value);
  out += code;
}

// The code point of a well-formed sequence of two or three bytes (longer ones: 0).
unsigned CodePoint(std::string_view sequence) {
  if (sequence.size() == 2) return (Byte(sequence, 0) & 0x1fu) << 6 | (Byte(sequence, 1) & 0x3fu);
  if (sequence.size() == 3)
    return (Byte(sequence, 0) & 0x0fu) << 12 | (Byte(sequence, 1) & 0x3fu) << 6 |
           (Byte(sequence, 2) & 0x3fu);
  return 0;
}

// Marks that show nothing or turn the text's direction: a message holding one would read
// otherwise than it is (a byte-order mark inside a word, an override reversing what follows).
bool Unseen(unsigned code) {
  return (code >= 0x200b && code <= 0x200f) || (code >= 0x202a && code <= 0x202e) ||
         (code >= 0x2060 && code <= 0x2069) || code == 0xfeff;
}

}  // namespace

size_t Utf8SequenceLength(std::string_view text) {
  if (text.empty()) return 0;
  const unsigned char lead = Byte(text, 0);
  if (lead < 0x80) return 1;
  size_t length = 0;
  unsigned char low = 0x80;  // the second byte's range, narrowed where the lead demands it
  unsigned char high = 0xbf;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;   // overlong
    if (lead == 0xed) high = 0x9f;  // surrogates
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;   // overlong
    if (lead == 0xf4) high = 0x8f;  // past U+10FFFF
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  if (Byte(text, 1) < low || Byte(text, 1) > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (Byte(text, i) < 0x80 || Byte(text, i) > 0xbf) return 0;
  return length;
}

std::string EscapeControls(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  AppendEscaped(escaped, text);
  return escaped;
}

void AppendEscaped(std::string& escaped, std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char byte = Byte(text, i);
    if (byte >= 0x80) {
      const size_t length = Utf8SequenceLength(text.substr(i));
      if (length == 0) {
        AppendCode(escaped, "\\x%02x", byte);
        ++i;
      } else if (byte == 0xc2 && Byte(text, i + 1) < 0xa0) {
        AppendCode(escaped, "\\u%04x", Byte(text, i + 1));  // a C1 control
        i += 2;
      } else if (const unsigned code = CodePoint(text.substr(i, length)); Unseen(code)) {
        AppendCode(escaped, "\\u%04x", code);
        i += length;
      } else {
        escaped.append(text.substr(i, length));
        i += length;
      }
      continue;
    }
    ++i;
    if (byte >= 0x20 && byte != 0x7f)
      escaped += static_cast<char>(byte);
    else if (byte == '\n')
      escaped += "\\n";
    else if (byte == '\t')
      escaped += "\\t";
    else if (byte == '\r')
      escaped += "\\r";
    else
      AppendCode(escaped, "\\u%04x", byte);
  }
}

std::string Quoted(std::string_view text) {
  return "\"" + EscapeControls(text) + "\"";
}

}  // namespace thumparo
