#include "platform/data/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/data/text_escape.h"

namespace thumparo {

namespace {

std::string Why(int error) {
  return std::strerror(error);
}

// What a name stands for when it is not a regular file ("a FIFO").
std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

std::string NotAFileToRead(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder, not a file";
  return "is " + KindOf(mode) + ", not a regular file";
}

std::string TooLong(std::uintmax_t size, std::uintmax_t maxBytes) {
  return "is " + std::to_string(size) + " bytes long; files of at most " +
         std::to_string(maxBytes) + " bytes are read";
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  // Closes now, for the error a close may still report (a full disk on some file systems).
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return close(fd) == 0;
  }

 private:
  int fd_;
};

// Empty when `name` in the folder is a regular file or nothing, else the refusal.
std::string StandingIn(int folder, const std::string& name) {
  struct stat status {};
  if (fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? "" : "cannot be examined (" + Why(errno) + ")";
  if (S_ISREG(status.st_mode)) return "";
  return "is " + KindOf(status.st_mode) + "; only a regular file is replaced";
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t wrote = write(fd, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      if (wrote == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(wrote));
  }
  return true;
}

}  // namespace

bool ReadRegularFile(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string& bytes,
                     std::string& problem) {
  bytes.clear();
  // Looked at before it is opened, so no device is ever opened; and again once it is open.
  struct stat status {};
  if (stat(file.c_str(), &status) != 0) {
    problem = "cannot be read (" + Why(errno) + ")";
    return false;
  }
  if (!S_ISREG(status.st_mode)) {
    problem = NotAFileToRead(status.st_mode);
    return false;
  }
  const Descriptor in(open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (in.Get() < 0 || fstat(in.Get(), &status) != 0) {
    problem = "cannot be read (" + Why(errno) + ")";
    return false;
  }
  if (!S_ISREG(status.st_mode)) {
    problem = NotAFileToRead(status.st_mode);
    return false;
  }
  const auto size = static_cast<std::uintmax_t>(status.st_size);
  if (size > maxBytes) {
    problem = TooLong(size, maxBytes);
    return false;
  }
  // One byte more than the cap is asked for, to see a file that grew while it was read.
  bytes.resize(static_cast<size_t>(size) + 1);
  size_t have = 0;
  for (;;) {
    if (have == bytes.size()) {
      if (have > maxBytes) break;
      bytes.resize(static_cast<size_t>(std::min<std::uintmax_t>(maxBytes + 1, have * 2 + 4096)));
    }
    const ssize_t got = read(in.Get(), bytes.data() + have, bytes.size() - have);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      problem = "cannot be read (" + Why(errno) + ")";
      bytes.clear();
      return false;
    }
    if (got == 0) break;
    have += static_cast<size_t>(got);
  }
  if (have > maxBytes) {
    problem = "grew past " + std::to_string(maxBytes) +
              " bytes while it was read; files of at most " + std::to_string(maxBytes) +
              " bytes are read";
    bytes.clear();
    return false;
  }
  bytes.resize(have);
  return true;
}

bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes, std::string& problem) {
  const std::string name = file.filename().string();
  if (name.empty() || name == "." || name == "..") {
    problem = "is a folder; only a regular file is replaced";
    return false;
  }
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  const Descriptor where(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (where.Get() < 0) {
    const std::string shown = EscapeControls(folder.string());
    problem = errno == ENOENT
                  ? "is in a folder that does not exist (" + shown + ")"
                  : "is in a folder that cannot be opened (" + shown + ": " + Why(errno) + ")";
    return false;
  }
  if (problem = StandingIn(where.Get(), name); !problem.empty()) return false;

  // The new file beside the old one, under a name no one else uses.
  std::string part;
  int fd = -1;
  for (int n = 0; fd < 0 && n < 100; ++n) {
    part = "." + name + ".part-" + std::to_string(getpid()) + "-" + std::to_string(n);
    fd = openat(where.Get(), part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    problem = "cannot be written (" + Why(errno) + ")";
    return false;
  }
  Descriptor out(fd);
  const bool written = WriteAll(out.Get(), bytes);
  const int writeError = errno;
  const bool closed = out.Close();
  const int closeError = errno;
  if (!written || !closed) {
    problem = "cannot be written (" + Why(!written ? writeError : closeError) + ")";
    unlinkat(where.Get(), part.c_str(), 0);
    return false;
  }
  // Whatever came to stand at the name while the file was written is left as it is.
  problem = StandingIn(where.Get(), name);
  if (problem.empty() && renameat(where.Get(), part.c_str(), where.Get(), name.c_str()) != 0)
    problem = "cannot be written (" + Why(errno) + ")";
  if (!problem.empty()) {
    unlinkat(where.Get(), part.c_str(), 0);
    return false;
  }
  return true;
}

bool RenameToFreeName(const std::filesystem::path& from, const std::filesystem::path& to,
                      std::string& problem) {
#if defined(RENAME_NOREPLACE) && !defined(__EMSCRIPTEN__)
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // A file system without the flag falls back on a look first.
  if (errno != EINVAL && errno != ENOSYS) {
    problem = errno == EEXIST ? "is taken" : Why(errno);
    return false;
  }
#endif
  struct stat status {};
  if (lstat(to.c_str(), &status) == 0 || errno != ENOENT) {
    problem = "is taken";
    return false;
  }
  if (rename(from.c_str(), to.c_str()) == 0) return true;
  problem = Why(errno);
  return false;
}

std::string NotRegularOrAbsent(const std::filesystem::path& file) {
  struct stat status {};
  if (lstat(file.c_str(), &status) != 0)
    return errno == ENOENT ? "" : "cannot be examined (" + Why(errno) + ")";
  if (S_ISREG(status.st_mode)) return "";
  return "is " + KindOf(status.st_mode);
}

}  // namespace thumparo
