/*
 * Hands each line to the sinks, then keeps it in a bounded history that the queries search.
 */
#include "platform/core/log.h"

#include <algorithm>

namespace thumparo {

void Log::Write(LogLevel level, std::string_view text) {
  LogLine line{level, std::string(text)};
  // Sinks run first because the line is moved into the history afterwards.
  for (const auto& sink : sinks_) sink(line);
  lines_.push_back(std::move(line));
  // The 10001st line pushes out the oldest, so the queries no longer find that one.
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
