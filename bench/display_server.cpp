#include "display_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

extern char** environ;

namespace thumparo::bench {
namespace {

// Xvfb on the PATH, or empty.
std::string FindXvfb() {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "/usr/bin:/bin";
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    const std::string folder(rest.substr(0, colon));
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    const std::string candidate = (folder.empty() ? "." : folder) + "/Xvfb";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// Whether some server holds display `number` (or left its lock behind).
bool Taken(int number) {
  const std::string n = std::to_string(number);
  std::error_code error;
  return std::filesystem::exists("/tmp/.X" + n + "-lock", error) ||
         std::filesystem::exists("/tmp/.X11-unix/X" + n, error);
}

// Numbers well above the ones people and other tools hand out; the pid spreads parallel benches.
constexpr int kFirstNumber = 600;
constexpr int kNumbers = 300;
constexpr int kTries = 8;
constexpr int kReadyTimeoutMs = 15000;

}  // namespace

DisplayServer::DisplayServer(std::string screen) : screen_(std::move(screen)) {
  if (const char* given = std::getenv("THUMPARO_BENCH_DISPLAY"); given && *given) {
    display_ = given;
    return;
  }
  const std::string xvfb = FindXvfb();
  if (xvfb.empty()) {
    why_ = "no Xvfb installed (scripts/setup installs it) and THUMPARO_BENCH_DISPLAY unset";
    return;
  }
  int number = kFirstNumber + static_cast<int>(getpid() % kNumbers);
  for (int tries = 0; tries < kTries; ++number) {
    if (number >= kFirstNumber + kNumbers) number = kFirstNumber;
    if (Taken(number)) continue;
    ++tries;
    if (Start(xvfb, number)) return;
  }
  if (why_.empty()) why_ = "no free display number for Xvfb";
}

// Starts Xvfb on `number` and waits until it takes connections: it writes its display number to
// the pipe then (-displayfd), and closes it unwritten when it fails.
bool DisplayServer::Start(const std::string& xvfb, int number) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return false;
  // The server's copy of the write end, at a number of its own so dup2 clears close-on-exec.
  const int childFd = ends[1] == 3 ? 4 : 3;
  const std::string display = ":" + std::to_string(number);
  const std::string fd = std::to_string(childFd);
  std::vector<std::string> args = {xvfb,        display, "-screen",    "0", screen_ + "x24",
                                   "-nolisten", "tcp",   "-displayfd", fd};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], childFd);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, xvfb.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(ends[1]);
  if (spawned != 0) {
    close(ends[0]);
    why_ = "Xvfb would not start";
    return false;
  }
  std::string written;
  pollfd ready{.fd = ends[0], .events = POLLIN, .revents = 0};
  while (poll(&ready, 1, kReadyTimeoutMs) > 0) {
    char buffer[32];
    const ssize_t n = read(ends[0], buffer, sizeof buffer);
    if (n <= 0) break;
    written.append(buffer, static_cast<size_t>(n));
    if (written.find('\n') != std::string::npos) break;
  }
  close(ends[0]);
  if (written.empty()) {
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    why_ = "Xvfb did not start on " + display;
    return false;
  }
  pid_ = child;
  display_ = display;
  return true;
}

DisplayServer::~DisplayServer() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

}  // namespace thumparo::bench
