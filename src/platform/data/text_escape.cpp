/*
 * Copies text byte by byte, swapping control bytes for printable escapes; Quoted builds on the
 * same pass.
 */
#include "platform/data/text_escape.h"

#include <cstdio>

namespace thumparo {

std::string EscapeControls(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    // Read as unsigned, because a plain char may be signed and UTF-8 bytes from 0x80 up would then
    // fail the test below.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7f) {
      escaped += c;
    } else if (c == '\n') {
      escaped += "\\n";
    } else if (c == '\t') {
      escaped += "\\t";
    } else if (c == '\r') {
      escaped += "\\r";
    } else {
      char code[8];
      std::snprintf(code, sizeof code, "\\u%04x", byte);
      escaped += code;
    }
  }
  return escaped;
}

std::string Quoted(std::string_view text) {
  return "\"" + EscapeControls(text) + "\"";
}

}  // namespace thumparo
