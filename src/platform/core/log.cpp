#include "platform/core/log.h"

#include <algorithm>
#include <cstring>

#include "platform/data/text_escape.h"

namespace thumparo {

Log::Log() : entries_(new Entry[kKeptLines]), text_(new char[kKeptText]) {
  joined_.reserve(kLineRoom);
  escaped_.reserve(kLineRoom);
}

void Log::Write(LogLevel level, std::string_view text, std::string_view more) {
  if (writing_) {
    // A sink writing a line of its own: made apart, so the line under way stays as it is.
    std::string joined(text);
    joined.append(more);
    const std::string escaped = EscapeControls(joined);
    const LogLine line{level, escaped};
    for (const auto& sink : sinks_) sink(line);
    Keep(level, escaped);
    return;
  }
  struct Writing {
    bool& flag;
    explicit Writing(bool& f) : flag(f) { flag = true; }
    ~Writing() { flag = false; }
  } writing(writing_);
  // The two parts are joined before escaping, so a character cut between them reads whole.
  joined_.assign(text);
  joined_.append(more);
  // A line end or a terminal's escape in a text from outside (a path given, a stored name) is
  // written as an escape, so each entry stays one line.
  escaped_.clear();
  AppendEscaped(escaped_, joined_);
  const LogLine line{level, escaped_};
  for (const auto& sink : sinks_) sink(line);
  Keep(level, escaped_);
}

void Log::Keep(LogLevel level, std::string_view text) {
  // A line longer than the whole ring keeps its start.
  text = text.substr(0, kKeptText);
  size_t start = textEnd_;
  const bool wraps = start + text.size() > kKeptText;
  if (wraps) start = 0;
  // The oldest lines give up the text they hold where this one goes (and, when it starts over
  // at 0, the tail it skips).
  while (count_ > 0) {
    const Entry& oldest = entries_[first_];
    const bool inTail = wraps && oldest.offset >= textEnd_;
    const bool overwritten = oldest.offset >= start && oldest.offset < start + text.size();
    if (!inTail && !overwritten && count_ < kKeptLines) break;
    first_ = (first_ + 1) % kKeptLines;
    --count_;
  }
  if (!text.empty()) std::memcpy(text_.get() + start, text.data(), text.size());
  entries_[(first_ + count_) % kKeptLines] = {level, static_cast<uint32_t>(start),
                                              static_cast<uint32_t>(text.size())};
  ++count_;
  textEnd_ = start + text.size();
}

LogLine Log::Kept(size_t index) const {
  const Entry& entry = entries_[(first_ + index) % kKeptLines];
  return {entry.level, std::string_view(text_.get() + entry.offset, entry.length)};
}

void Log::Clear() {
  first_ = 0;
  count_ = 0;
  textEnd_ = 0;
}

bool Log::Contains(std::string_view text) const {
  const LogLines lines = Lines();
  return std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == text; });
}

bool Log::ContainsFragment(std::string_view fragment) const {
  const LogLines lines = Lines();
  return std::any_of(lines.begin(), lines.end(),
                     [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

int Log::Count(std::string_view text) const {
  const LogLines lines = Lines();
  return static_cast<int>(
      std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace thumparo
