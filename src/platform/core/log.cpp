#include "platform/core/log.h"

#include <algorithm>

#include "platform/data/text_escape.h"

namespace thumparo {

void Log::Write(LogLevel level, std::string_view text) {
  // A line end or a terminal's escape in a text from outside (a path given, a stored name) is
  // written as an escape, so each entry stays one line.
  LogLine line{level, EscapeControls(text)};
  for (const auto& sink : sinks_) sink(line);
  lines_.push_back(std::move(line));
  if (lines_.size() > kKeptLines) lines_.pop_front();
}

bool Log::Contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text == text; });
}

bool Log::ContainsFragment(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

int Log::Count(std::string_view text) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                        [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace thumparo
