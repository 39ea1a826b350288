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

// How often `part` stands in a run's output (overlapping matches count).
inline int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

}  // namespace thumparo::testing
