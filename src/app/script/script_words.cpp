/*
 * Splits one line of a play-through script into words, and does the reverse by turning a text into
 * a word for such a line. SplitScriptLine walks the line once and hands each backslash inside
 * quotes to ReadEscape, which moves the same position on; the first error ends the walk.
 * ScriptWord writes only escapes that ReadEscape knows, so a change to one side needs the same
 * change on the other. The functions share no state between calls.
 */
#include "app/script/script_words.h"

#include <algorithm>
#include <cstdio>

#include "platform/data/text_escape.h"

namespace thumparo {

namespace {

// A line feed is not a space here, so one inside the line would become part of a word.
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

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The escape after a backslash at line[at - 1], inside quotes: appends what it stands for and
// moves `at` past it; a problem text when it is not one the language knows.
std::string ReadEscape(std::string_view line, size_t& at, std::string& word) {
  const size_t column = at;  // the backslash's, counted from 1
  if (at >= line.size()) return "a backslash ends the line at column " + std::to_string(column);
  const char c = line[at++];
  switch (c) {
    case '"':
    case '\\':
      word.push_back(c);
      return {};
    case 'n':
      word.push_back('\n');
      return {};
    case 't':
      word.push_back('\t');
      return {};
    case 'x': {
      // A digit missing at the line's end counts as -1 like a wrong one. For \x41 high is 4 and
      // low is 1, and 4 * 16 + 1 gives 65, the letter A.
      const int high = at < line.size() ? HexDigit(line[at]) : -1;
      const int low = at + 1 < line.size() ? HexDigit(line[at + 1]) : -1;
      if (high < 0 || low < 0)
        return "\\x takes two hex digits (\\x41) at column " + std::to_string(column);
      word.push_back(static_cast<char>(high * 16 + low));
      at += 2;
      return {};
    }
    default:
      return "unknown escape at column " + std::to_string(column) +
             " (inside quotes: \\\" \\\\ \\n \\t \\xNN)";
  }
}

}  // namespace

// Only a leading # forces quotes, because SplitScriptLine looks for a comment only where a word
// starts: a#b stays bare.
std::string ScriptWord(std::string_view text) {
  // Bare when it reads back as itself: not empty, no comment, nothing to escape or split at.
  bool bare = !text.empty() && text[0] != '#' && EscapeControls(text) == text;
  for (const char c : text)
    if (c == ' ' || c == '"' || c == '\\') bare = false;
  if (bare) return std::string(text);
  std::string quoted = "\"";
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const size_t length = byte >= 0x80 ? Utf8SequenceLength(text.substr(i)) : 1;
    // A character of UTF-8 is kept, but for the controls and unseen marks a message escapes:
    // their bytes are written as \xNN.
    if (const std::string_view character = text.substr(i, length);
        length > 1 && EscapeControls(character) == character) {
      quoted.append(text.substr(i, length));
      i += length;
      continue;
    }
    // One byte is taken each turn on this path, so the loop ends on malformed text too.
    ++i;
    if (byte == '"' || byte == '\\') {
      quoted.push_back('\\');
      quoted.push_back(static_cast<char>(byte));
    } else if (byte == '\n') {
      quoted += "\\n";
    } else if (byte == '\t') {
      quoted += "\\t";
    } else if (byte < 0x20 || byte >= 0x7f) {
      char code[8];
      // The byte must be unsigned here: a negative char would be widened and print as more than
      // two digits.
      std::snprintf(code, sizeof code, "\\x%02x", byte);
      quoted += code;
    } else {
      quoted.push_back(static_cast<char>(byte));
    }
  }
  return quoted + "\"";
}

std::string ShortenedWord(std::string_view word) {
  constexpr size_t kLongest = 40;
  if (word.size() <= kLongest) return std::string(word);
  // Steps back over UTF-8 continuation bytes (10xxxxxx). With a two-byte character at bytes 39 and
  // 40, the cut moves from 40 to 39 and the character is dropped whole.
  size_t cut = kLongest;
  while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xc0) == 0x80) --cut;
  return std::string(word.substr(0, cut)) + "…";
}

std::string QuotedWord(std::string_view text) {
  std::string word = ScriptWord(text);
  // ScriptWord gives at least two quotes for an empty text, so front() has a character to read. A
  // bare word never holds a quote, so a leading one means the word is quoted already.
  return word.front() == '"' ? word : "\"" + word + "\"";
}

ScriptWords SplitScriptLine(std::string_view line) {
  ScriptWords result;
  size_t i = 0;
  size_t end = line.size();
  while (i < line.size()) {
    if (Space(line[i])) {
      ++i;
      continue;
    }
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
        if (c == '\\') {
          if (std::string error = ReadEscape(line, i, word); !error.empty()) {
            result.error = error;
            return result;
          }
        } else if (c == '"') {
          closed = true;
        } else {
          word.push_back(c);
        }
      }
      if (!closed) {
        result.error = "unterminated quote (opened at column " + std::to_string(open + 1) + ")";
        return result;
      }
      // A # directly after the closing quote passes and starts a comment on the next turn.
      if (i < line.size() && !Space(line[i]) && line[i] != '#') {
        // The index after the quote equals the quote's column counted from 1: in "a"b, i is 3 and
        // the closing quote stands in column 3.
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
    result.words.push_back(std::move(word));
  }
  result.source = Trimmed(line.substr(0, end));
  return result;
}

size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      // Before this line row[j] is still the distance for one letter less of `a`; it is kept
      // because the next column needs it as its diagonal. For tap and tip the second letters
      // differ, so 0 + 1 gives 1, and the equal third letters carry that 1 to the end.
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1] ? 1 : 0)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace thumparo
