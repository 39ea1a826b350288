// Text from outside (a file's values and keys, a stored key, a script's words) put into a
// one-line message: every control character is written as an escape ("\n", "\t", "\u001b", the
// C1 controls as "\u009b"; the invisible marks and the direction overrides as "\ufeff",
// "\u202e"), and every byte that is not part of well-formed UTF-8 as "\xNN", so a value can
// neither break the line, move the terminal's cursor, hide nor reorder what follows.
// Everything else, well-formed UTF-8 included, is kept as it is.
#pragma once

#include <string>
#include <string_view>

namespace thumparo {

std::string EscapeControls(std::string_view text);
// The same, added to the end of `out` (no allocation while `out` has the room).
void AppendEscaped(std::string& out, std::string_view text);
// The same in double quotes.
std::string Quoted(std::string_view text);

// The length of the well-formed UTF-8 sequence at the start of `text` (1 to 4), or 0 when it
// does not start with one (a stray continuation byte, an overlong form, a surrogate, a cut-off
// sequence, a code point past U+10FFFF).
size_t Utf8SequenceLength(std::string_view text);

}  // namespace thumparo
