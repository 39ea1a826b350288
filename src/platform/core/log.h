// The debug log: the game's own log lines ("notsamecolor", advert events) and the engine's error
// lines. Every line is kept in memory (tests read it) and handed to the sinks (the program prints
// them). Lines are never dropped silently; the kept history is capped at the newest lines. Each
// entry is one line: control characters in a text are written as escapes ("\n", "\u001b").
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace thumparo {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }
  void Write(LogLevel level, std::string_view text);

  void AddSink(Sink sink) { sinks_.push_back(std::move(sink)); }

  const std::deque<LogLine>& Lines() const { return lines_; }
  // True when some kept line equals `text` exactly.
  bool Contains(std::string_view text) const;
  // True when some kept line contains `fragment`.
  bool ContainsFragment(std::string_view fragment) const;
  int Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  static constexpr size_t kKeptLines = 10000;
  std::deque<LogLine> lines_;
  std::vector<Sink> sinks_;
};

}  // namespace thumparo
