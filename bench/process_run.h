// Running a program of the benches' own (the game, the window probe) to its end as a process of
// its own, for what only a whole process shows: start-up time, peak memory, frames a second.
#pragma once

#include <string>
#include <vector>

namespace thumparo::bench {

struct ProcessRun {
  bool ok = false;
  double seconds = 0;
  std::string output;  // what it printed on stdout
};

// Runs `args` to its end with stdout captured and stderr dropped, in this process's environment
// with `overrides` ("NAME=value") put over it; ok when it exits 0.
ProcessRun Run(const std::vector<std::string>& args,
               const std::vector<std::string>& overrides = {});

}  // namespace thumparo::bench
