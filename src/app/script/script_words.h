#pragma once
// The words of one script line: split at spaces, a '#' starts a comment, a word in double
// quotes may hold spaces; inside it \" and \\ stand for a quote and a backslash, \n and \t for a
// line break and a tab, and \xNN for the byte of hex NN. A malformed line (an unterminated quote,
// a quote inside a bare word, an escape the language does not know, a backslash at the end) gives
// no words and an error naming the column; the parser adds the file and line.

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

// `text` as a script word that reads back as `text`: bare when it can be, else in quotes with
// the escapes above (a control or a byte outside well-formed UTF-8 as \xNN). For the lines a
// script prints to be pasted back (dump-prefs) and for the texts its failures quote.
std::string ScriptWord(std::string_view text);
// A word as a message quotes it: cut short, at a character's start, past 40 bytes ("…" after).
std::string ShortenedWord(std::string_view word);
// ScriptWord always in quotes, for a text a line shows: "Hello", "", "a\nb".
std::string QuotedWord(std::string_view text);

// The edit distance between two words, for the "did you mean" of an unknown command.
size_t EditDistance(std::string_view a, std::string_view b);

}  // namespace thumparo
