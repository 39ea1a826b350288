// Text from outside (a file's values and keys, a stored key) put into a one-line message: every
// control character is written as an escape ("\n", "\t", "\u001b"), so a value can neither break
// the line nor move the terminal's cursor. Everything else, UTF-8 included, is kept as it is.
#pragma once

#include <string>
#include <string_view>

namespace thumparo {

std::string EscapeControls(std::string_view text);
// The same in double quotes.
std::string Quoted(std::string_view text);

}  // namespace thumparo
