/*
 * Hands the arguments, without the program's name, to RunProgram and returns its status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/program.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return thumparo::RunProgram(args, argc > 0 ? argv[0] : "", std::cout, std::cerr);
}
