#pragma once
// The words of one script line: split at spaces, a '#' starts a comment, a word in double
// quotes may hold spaces (\" and \\ inside it stand for themselves). A malformed line (an
// unterminated quote, a quote inside a bare word) gives no words and an error naming the
// column; the parser adds the file and line.

#include <string>
#include <string_view>
#include <vector>

namespace thumparo {

struct ScriptWords {
  std::vector<std::string> words;
  std::string source;  // the line up to its comment, trimmed
  std::string error;
};

ScriptWords SplitScriptLine(std::string_view line);

// The edit distance between two words, for the "did you mean" of an unknown command.
size_t EditDistance(std::string_view a, std::string_view b);

}  // namespace thumparo
