// Where a window run writes the game's debug log ("HandleInterstitialLoaded event received",
// "notsamecolor", …): a file in the user's state folder, $XDG_STATE_HOME/Thumparo/thumparo.log
// (without an absolute XDG_STATE_HOME: ~/.local/state/Thumparo/thumparo.log), so the terminal
// that started the game is left to what needs the player: warnings and errors (a store that
// cannot be saved, a link that did not open) go to both. Headless runs print the whole log.
//
// Open() makes the folder and starts the file afresh each run (the previous run's log is kept
// beside it as thumparo.previous.log). It writes only to a regular file of its own: a symlink,
// a device or a folder in the way is refused, and so is a folder that cannot be made; the log
// then goes to the terminal as before, with one line saying why. Each line is flushed as it is
// written, so a crash loses none.
#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "platform/core/log.h"

namespace thumparo {

// The log file's path; empty when neither XDG_STATE_HOME nor HOME is an absolute path.
std::filesystem::path DefaultLogPath();

class RunLog {
 public:
  // Null with `problem` set when the file cannot be written.
  static std::unique_ptr<RunLog> Open(const std::filesystem::path& file, std::string& problem);
  ~RunLog();
  RunLog(const RunLog&) = delete;
  RunLog& operator=(const RunLog&) = delete;

  // A sink for the engine's log: every line to the file, warnings and errors to `terminal` too.
  // The run log must outlive the engine.
  Log::Sink Sink(std::ostream& terminal);

 private:
  explicit RunLog(int fd) : fd_(fd) {}
  void Write(const std::string& text);

  int fd_ = -1;
};

}  // namespace thumparo
