/*
 * Links until-first, case and end steps by their indices, with a stack of the blocks still open.
 * Added looks only at the last step, so it has to run after each one is appended, and Finish once
 * after them all.
 */
#include "app/script/script_blocks.h"

#include <string>

namespace thumparo {

void ScriptBlocks::Added() {
  const size_t index = steps_.size() - 1;
  ScriptStep& step = steps_[index];
  switch (step.command) {
    case ScriptCommand::UntilFirst:
      open_.push_back(index);
      return;
    case ScriptCommand::Case:
      if (open_.empty())
        problems_.Add({step.line, "case outside an until-first"});
      else
        steps_[open_.back()].cases.push_back(index);
      return;
    case ScriptCommand::End:
      if (open_.empty()) {
        problems_.Add({step.line, "end without an until-first"});
        return;
      }
      // The cases get their end only now, as its index was not known when they were read.
      for (const size_t c : steps_[open_.back()].cases) steps_[c].end = index;
      open_.pop_back();
      return;
    default:
      // Only the innermost open block is asked; once it has a case, its lines pass.
      if (!open_.empty() && steps_[open_.back()].cases.empty())
        problems_.Add({step.line, "a line before the first case of the until-first on line " +
                                      std::to_string(steps_[open_.back()].line)});
      return;
  }
}

void ScriptBlocks::Finish() {
  for (const size_t index : open_) problems_.Add({steps_[index].line, "until-first has no end"});
  for (const ScriptStep& step : steps_)
    if (step.command == ScriptCommand::UntilFirst && step.cases.empty())
      problems_.Add({step.line, "until-first has no case (case scene|active|log NAME)"});
}

}  // namespace thumparo
