/*
 * Cuts the characters written to a stream into lines and keeps them in shared queues, next to the
 * lines a debug log delivers. Text arrives at Lines::Add from the Tee and from what Watch
 * installs. Consume and ConsumeFirst drop the lines they pass, while FindSince and Recent leave
 * the queues alone.
 */
#include "app/script/script_log.h"

#include "platform/core/log.h"

namespace thumparo {

void ScriptLog::Lines::Add(std::string line) {
  recent.push_back(line);
  if (recent.size() > kRecent) recent.pop_front();
  // Never goes down when lines are trimmed or read; FindSince relies on that to count back from
  // the newest line.
  ++written;
  unread.push_back(std::move(line));
  if (unread.size() > kKeptUnread) unread.pop_front();
}

int ScriptLog::Tee::overflow(int c) {
  if (c == traits_type::eof()) return traits_type::not_eof(c);
  const char ch = traits_type::to_char_type(c);
  xsputn(&ch, 1);
  return c;
}

std::streamsize ScriptLog::Tee::xsputn(const char* text, std::streamsize count) {
  out_.write(text, count);
  // "ab\ncd" adds "ab" and holds "cd" in partial_ until a later write brings its newline.
  for (std::streamsize i = 0; i < count; ++i) {
    if (text[i] != '\n') {
      partial_.push_back(text[i]);
      continue;
    }
    lines_->Add(std::move(partial_));
    partial_.clear();
  }
  return count;
}

int ScriptLog::Tee::sync() {
  out_.flush();
  return out_ ? 0 : -1;
}

ScriptLog::ScriptLog(std::ostream& out)
    : lines_(std::make_shared<Lines>()), tee_(out, lines_), output_(&tee_) {}

ScriptLog::~ScriptLog() {
  output_.flush();
}

void ScriptLog::Watch(Log& log) {
  for (const LogLine& line : log.Lines()) lines_->Add(std::string(line.text));
  log.AddSink([lines = lines_](const LogLine& line) { lines->Add(std::string(line.text)); });
}

bool ScriptLog::Consume(std::string_view text) {
  return ConsumeFirst({text}).has_value();
}

std::optional<size_t> ScriptLog::ConsumeFirst(const std::vector<std::string_view>& texts) {
  std::deque<std::string>& unread = lines_->unread;
  // Lines are the outer loop, so the earliest line wins, whatever the order of the texts.
  for (size_t i = 0; i < unread.size(); ++i)
    for (size_t t = 0; t < texts.size(); ++t) {
      if (unread[i].find(texts[t]) == std::string::npos) continue;
      unread.erase(unread.begin(), unread.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      return t;
    }
  unread.clear();  // nothing read so far holds it; only later lines can
  return std::nullopt;
}

std::optional<std::string> ScriptLog::FindSince(uint64_t written, std::string_view text) const {
  const std::deque<std::string>& unread = lines_->unread;
  const uint64_t since = lines_->written - written;  // the newest lines, if still kept
  // With 5 unread and 3 lines added since the mark, the search starts at index 2.
  const size_t from = since < unread.size() ? unread.size() - static_cast<size_t>(since) : 0;
  for (size_t i = from; i < unread.size(); ++i)
    if (unread[i].find(text) != std::string::npos) return unread[i];
  return std::nullopt;
}

std::vector<std::string> ScriptLog::Recent() const {
  return {lines_->recent.begin(), lines_->recent.end()};
}

}  // namespace thumparo
