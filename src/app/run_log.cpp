/*
 * Opens a log file and gives the engine a sink that writes lines to it through a raw descriptor.
 * Open() checks the paths, moves the old log aside and opens the new one; the RunLog it returns
 * owns the descriptor and closes it when destroyed. The sink keeps a bare pointer to the RunLog
 * and a reference to the terminal stream, so both must outlive it.
 */
#include "app/run_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace thumparo {

namespace {

// An unset, empty or relative value gives an empty path, which makes the caller try its next
// choice.
std::filesystem::path AbsoluteFrom(const char* variable) {
  const char* value = std::getenv(variable);
  return value && value[0] == '/' ? std::filesystem::path(value) : std::filesystem::path();
}

// True when nothing is at `path` or a regular file is (a symlink is not followed).
bool RegularOrAbsent(const std::filesystem::path& path) {
  struct stat status {};
  // A failure other than "nothing there", such as a denied folder, counts as unfit and the log is
  // refused.
  if (lstat(path.c_str(), &status) != 0) return errno == ENOENT;
  return S_ISREG(status.st_mode);
}

}  // namespace

std::filesystem::path DefaultLogPath() {
  if (const std::filesystem::path state = AbsoluteFrom("XDG_STATE_HOME"); !state.empty())
    return state / "Thumparo" / "thumparo.log";
  if (const std::filesystem::path home = AbsoluteFrom("HOME"); !home.empty())
    return home / ".local" / "state" / "Thumparo" / "thumparo.log";
  return {};
}

std::unique_ptr<RunLog> RunLog::Open(const std::filesystem::path& file, std::string& problem) {
  if (file.empty()) {
    problem = "no folder for the log (HOME is not set)";
    return nullptr;
  }
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) {
    problem = "cannot make " + file.parent_path().string() + ": " + error.message();
    return nullptr;
  }
  const std::filesystem::path previous = file.parent_path() / "thumparo.previous.log";
  if (!RegularOrAbsent(file) || !RegularOrAbsent(previous)) {
    problem = file.string() + " or " + previous.filename().string() + " is not a regular file";
    return nullptr;
  }
  std::filesystem::rename(file, previous, error);  // a first run has nothing to keep
  // The checks above looked at names; O_NOFOLLOW and the fstat below judge what is really opened.
  // O_NONBLOCK keeps a FIFO without a reader from hanging the start.
  const int fd =
      open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
  struct stat status {};
  if (fd < 0 || fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    problem = "cannot write " + file.string() + ": " +
              (fd < 0 ? std::strerror(errno) : "it is not a regular file");
    if (fd >= 0) close(fd);
    return nullptr;
  }
  return std::unique_ptr<RunLog>(new RunLog(fd));
}

RunLog::~RunLog() {
  if (fd_ >= 0) close(fd_);
}

void RunLog::Write(const std::string& text) {
  const char* data = text.data();
  size_t left = text.size();
  while (left > 0) {
    // write() may take only part of the text: 60 of 100 bytes leaves 40 for the next round.
    const ssize_t written = write(fd_, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // a full disk: the game plays on without its log
    data += written;
    left -= static_cast<size_t>(written);
  }
}

Log::Sink RunLog::Sink(std::ostream& terminal) {
  return [this, &terminal](const LogLine& line) {
    Write(std::string(line.text) + "\n");
    if (line.level != LogLevel::Info) terminal << line.text << "\n";
  };
}

}  // namespace thumparo
