/*
 * Cuts a script line into words in one pass from left to right, and measures how far apart two
 * words are. A quoted and a bare word are read by separate branches, and both leave the index just
 * past the word. The first malformed word ends the pass with an error.
 */
#include "app/script_words.h"

#include <algorithm>

namespace thumparo {

namespace {

bool Space(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string Trimmed(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && Space(text[begin])) ++begin;
  while (end > begin && Space(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

}  // namespace

ScriptWords SplitScriptLine(std::string_view line) {
  ScriptWords result;
  size_t i = 0;
  size_t end = line.size();
  while (i < line.size()) {
    if (Space(line[i])) {
      ++i;
      continue;
    }
    // Tested only where a word could begin, so a#b stays one word and a '#' inside quotes is kept.
    if (line[i] == '#') {
      end = i;
      break;
    }
    std::string word;
    if (line[i] == '"') {
      const size_t open = i++;
      bool closed = false;
      while (i < line.size() && !closed) {
        const char c = line[i++];
        // A backslash before any other character is kept as it is: "a\b" holds three characters.
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\'))
          word.push_back(line[i++]);
        else if (c == '"')
          closed = true;
        else
          word.push_back(c);
      }
      if (!closed) {
        result.error = "unterminated quote (opened at column " + std::to_string(open + 1) + ")";
        return result;
      }
      // After the closing quote the 0-based i equals that quote's 1-based column: "ab"c reports
      // column 4.
      if (i < line.size() && !Space(line[i]) && line[i] != '#') {
        result.error = "a word goes on after its closing quote at column " + std::to_string(i);
        return result;
      }
    } else {
      while (i < line.size() && !Space(line[i])) {
        if (line[i] == '"') {
          result.error =
              "a quote inside a word at column " + std::to_string(i + 1) + "; quote the whole word";
          return result;
        }
        word.push_back(line[i++]);
      }
    }
    // An empty pair of quotes gets here too and counts as an empty word.
    result.words.push_back(std::move(word));
  }
  result.source = Trimmed(line.substr(0, end));
  return result;
}

size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  // One row is enough: before each pass row[j] is the distance from the first i - 1 letters of `a`
  // to the first j of `b`, and `diagonal` saves the value just overwritten. For "ab" and "b" the
  // row goes 0 1, 1 1, 2 1, giving 1.
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1] ? 1 : 0)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace thumparo
