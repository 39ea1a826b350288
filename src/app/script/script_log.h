// The lines a script's until-log reads: the engine's debug log and the program's own output (the
// run report, the level flow's lines), in the order they were written.
//
// Output() is a stream to hand the game instead of the program's output: everything still goes
// on to that output, and each whole line is kept. Watch() adds the debug log's kept lines and then
// each new one. Lines are read in order, as a reader would: Consume(text) reads on from the
// last line read to the first one containing text (all of them when none does), so two until-log
// lines in a row wait for two lines. The kept unread lines are capped at the newest; Recent() keeps
// the last few read or not, for failure reports.
//
// The state is shared with the log's sink, so the engine may log after this object is gone. The
// stream must outlive everything that writes to it: make the ScriptLog before the engine.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace thumparo {

class Log;

class ScriptLog {
 public:
  explicit ScriptLog(std::ostream& out);
  ~ScriptLog();
  ScriptLog(const ScriptLog&) = delete;
  ScriptLog& operator=(const ScriptLog&) = delete;

  std::ostream& Output() { return output_; }
  void Watch(Log& log);

  bool Consume(std::string_view text);
  // Reads on as Consume does, to the first line holding any of `texts`: the index of the first
  // text that line holds.
  std::optional<size_t> ConsumeFirst(const std::vector<std::string_view>& texts);
  std::vector<std::string> Recent() const;

  // Lines kept so far; FindSince() looks, without reading them, at the lines kept after
  // `written` (an earlier Written()) for the first one holding `text`.
  uint64_t Written() const { return lines_->written; }
  std::optional<std::string> FindSince(uint64_t written, std::string_view text) const;

 private:
  struct Lines {
    static constexpr size_t kKeptUnread = 20000;
    static constexpr size_t kRecent = 4;
    std::deque<std::string> unread;
    std::deque<std::string> recent;
    uint64_t written = 0;
    void Add(std::string line);
  };

  class Tee : public std::streambuf {
   public:
    Tee(std::ostream& out, std::shared_ptr<Lines> lines) : out_(out), lines_(std::move(lines)) {}

   protected:
    int overflow(int c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

   private:
    std::ostream& out_;
    std::shared_ptr<Lines> lines_;
    std::string partial_;
  };

  std::shared_ptr<Lines> lines_;
  Tee tee_;
  std::ostream output_;
};

}  // namespace thumparo
