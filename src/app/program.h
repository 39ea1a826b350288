// The program behind main(): parses the command line and runs what it asks for. Returns the
// exit status: 0 done, 1 the run failed (bad data, a missing folder), 2 a bad command line.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace thumparo {

int RunProgram(const std::vector<std::string>& args, const std::string& executable,
               std::ostream& out, std::ostream& err);

}  // namespace thumparo
