// Runs the program as main() would, with its output and errors captured, for tests of the
// command line.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"

namespace thumparo::testing {

struct ProgramRun {
  int status;
  std::string out;
  std::string err;
};

inline ProgramRun RunWith(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = RunProgram(args, "", out, err);
  return {status, out.str(), err.str()};
}

}  // namespace thumparo::testing
