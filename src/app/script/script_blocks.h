// The until-first blocks of a script, linked as its lines are read: the until-first step lists
// its case steps, each case names the end step of its block. Nested blocks are linked to their
// own end. A case or end outside a block, a line between an until-first and its first case, a
// block with no case and one never ended are problems of their lines.
#pragma once

#include <vector>

#include "app/script/script_parser.h"

namespace thumparo {

class ScriptBlocks {
 public:
  ScriptBlocks(std::vector<ScriptStep>& steps, ScriptProblems& problems)
      : steps_(steps), problems_(problems) {}

  // After each step added to the steps.
  void Added();
  // At the end of the script.
  void Finish();

 private:
  std::vector<ScriptStep>& steps_;
  ScriptProblems& problems_;
  std::vector<size_t> open_;  // the until-first steps not ended yet, innermost last
};

}  // namespace thumparo
