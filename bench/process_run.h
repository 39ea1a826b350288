// A program the benches start and wait for, as a process of its own: its wall time from spawn to
// exit and what it printed on stdout (stderr is dropped). The environment is this process's, with
// `overrides` ("NAME=value") put over it. A program that cannot be started, or that exits with
// anything but 0, comes back with ok false.
#pragma once

#include <string>
#include <vector>

namespace thumparo::bench {

struct ProcessRun {
  bool ok = false;
  double seconds = 0;
  std::string output;  // what it printed on stdout
};

ProcessRun Run(const std::vector<std::string>& args,
               const std::vector<std::string>& overrides = {});

}  // namespace thumparo::bench
