/*
 * Runs a child program to its end and captures its stdout through a pipe. The environment is
 * merged first, the child is spawned with its stdout on the pipe, and the parent reads until end
 * of file before it reaps the child and takes the time.
 */
#include "process_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string_view>

extern char** environ;

namespace thumparo::bench {

namespace {

// This process's environment with `overrides` ("NAME=value") put over it.
std::vector<std::string> Environment(const std::vector<std::string>& overrides) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view line(*entry);
    const bool overridden = std::any_of(overrides.begin(), overrides.end(), [&](auto& o) {
      // Names are compared with their '=' included, so an override "PATH=/x" replaces "PATH=/bin"
      // but leaves "PATHS=1" alone.
      return line.substr(0, line.find('=') + 1) == o.substr(0, o.find('=') + 1);
    });
    if (!overridden) result.emplace_back(line);
  }
  result.insert(result.end(), overrides.begin(), overrides.end());
  return result;
}

}  // namespace

ProcessRun Run(const std::vector<std::string>& args, const std::vector<std::string>& overrides) {
  ProcessRun run;
  std::vector<std::string> environment = Environment(overrides);
  std::vector<char*> envp;
  // These pointers reach into the strings of `environment`, which must stay unchanged until the
  // spawn.
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  // argv[0] is used as a path; PATH is not searched.
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held this write end, the read loop would never see end of file.
  close(pipeEnds[1]);
  if (spawned == 0) {
    char buffer[4096];
    // Reading comes before waitpid because a child that fills the pipe blocks until someone drains
    // it.
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
      run.output.append(buffer, static_cast<size_t>(n));
    int status = 0;
    waitpid(child, &status, 0);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  close(pipeEnds[0]);
  return run;
}

}  // namespace thumparo::bench
