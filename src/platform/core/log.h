// The debug log: the game's own log lines ("notsamecolor", advert events) and the engine's error
// lines. Every line is kept in memory (tests read it) and handed to the sinks (the program prints
// them). Lines are never dropped silently; the kept history is capped at the newest lines (10,000
// of them, 1 MiB of text). Each entry is one line: control characters in a text are written as
// escapes ("\n", "\u001b").
//
// Writing a line allocates nothing once the log is made (a line past 1 KiB aside): the kept lines
// share one ring of text laid out at the start, so a frame that logs stays off the heap. A kept
// line's text is a view into that ring, good until the line leaves the history or Clear().
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace thumparo {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string_view text;
};

class Log;

// The kept lines, oldest first, read in place.
class LogLines {
 public:
  using value_type = LogLine;
  using size_type = size_t;

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = LogLine;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = LogLine;
    const_iterator() = default;
    LogLine operator*() const { return (*lines_)[index_]; }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++index_;
      return before;
    }
    bool operator==(const const_iterator& other) const { return index_ == other.index_; }

   private:
    friend class LogLines;
    const_iterator(const LogLines* lines, size_t index) : lines_(lines), index_(index) {}
    const LogLines* lines_ = nullptr;
    size_t index_ = 0;
  };
  using iterator = const_iterator;

  explicit LogLines(const Log& log) : log_(&log) {}
  size_t size() const;
  bool empty() const { return size() == 0; }
  LogLine operator[](size_t index) const;
  LogLine front() const { return (*this)[0]; }
  LogLine back() const { return (*this)[size() - 1]; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

 private:
  const Log* log_;
};

class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  Log();

  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }
  // A line made of two texts one after the other (a fixed opening and a message).
  void Info(std::string_view text, std::string_view more) { Write(LogLevel::Info, text, more); }
  void Write(LogLevel level, std::string_view text, std::string_view more = {});

  void AddSink(Sink sink) { sinks_.push_back(std::move(sink)); }

  LogLines Lines() const { return LogLines(*this); }
  // True when some kept line equals `text` exactly.
  bool Contains(std::string_view text) const;
  // True when some kept line contains `fragment`.
  bool ContainsFragment(std::string_view fragment) const;
  int Count(std::string_view text) const;
  void Clear();

 private:
  friend class LogLines;
  struct Entry {
    LogLevel level;
    uint32_t offset;  // in text_
    uint32_t length;
  };
  static constexpr size_t kKeptLines = 10000;
  static constexpr size_t kKeptText = 1 << 20;
  static constexpr size_t kLineRoom = 1024;  // the line being made, before it grows

  size_t KeptCount() const { return count_; }
  LogLine Kept(size_t index) const;
  void Keep(LogLevel level, std::string_view text);

  // Both rings are left unwritten at the start, so the pages a short run never logs to cost
  // nothing.
  std::unique_ptr<Entry[]> entries_;  // a ring of kKeptLines, the oldest at first_
  size_t first_ = 0;
  size_t count_ = 0;
  std::unique_ptr<char[]> text_;  // a ring of kKeptText; the next line goes at textEnd_ (or at 0)
  size_t textEnd_ = 0;
  std::string joined_;    // the line as given
  std::string escaped_;   // the line as kept and printed
  bool writing_ = false;  // a line is being handed to the sinks
  std::vector<Sink> sinks_;
};

inline size_t LogLines::size() const {
  return log_->KeptCount();
}
inline LogLine LogLines::operator[](size_t index) const {
  return log_->Kept(index);
}

}  // namespace thumparo
