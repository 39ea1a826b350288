// The problems of a script, kept in line order, and the lines that report them.
#include <algorithm>
#include <string>

#include "app/script/script_parser.h"
#include "app/script/script_words.h"
#include "platform/data/text_escape.h"

namespace thumparo {

void ScriptProblems::Add(ScriptProblem problem) {
  if (shown.size() == kShownProblems && problem.line >= shown.back().line) {
    ++more;
    return;
  }
  // upper_bound lands after entries of an equal line, so several problems of one line keep the
  // order in which they were added.
  const auto at = std::upper_bound(shown.begin(), shown.end(), problem.line,
                                   [](int line, const ScriptProblem& p) { return line < p.line; });
  shown.insert(at, std::move(problem));
  if (shown.size() > kShownProblems) {
    shown.pop_back();
    ++more;
  }
}

ScriptProblems CheckScenes(const Script& script, const SceneList& scenes) {
  ScriptProblems problems;
  for (const ScriptStep& step : script.steps) {
    const bool scene =
        step.command == ScriptCommand::UntilScene || step.command == ScriptCommand::ExpectScene ||
        (step.command == ScriptCommand::Case && step.condition == ScriptCondition::Scene);
    if (!scene) continue;
    const bool known = std::any_of(scenes.begin(), scenes.end(), [&](const SceneEntry& entry) {
      return entry.name == step.name;
    });
    if (known) continue;
    if (problems.shown.size() == kShownProblems) {  // in line order already: only counted
      ++problems.more;
      continue;
    }
    std::string list;
    for (size_t i = 0; i < scenes.size(); ++i) {
      // Long lists keep their first six and last three names. With 20 scenes, i runs 0 to 5, then
      // jumps from 6 to 17, and the loop goes on through 18 and 19.
      if (scenes.size() > 12 && i == 6) {
        list += ", …";
        i = scenes.size() - 3;
      }
      list += (list.empty() ? "" : ", ") + ("\"" + scenes[i].name + "\"");
    }
    problems.Add({step.line, "unknown scene \"" + ShortenedWord(step.name) + "\" (" +
                                 std::to_string(scenes.size()) + " scenes: " + list + ")"});
  }
  return problems;
}

std::string DescribeProblems(const std::string& file, const ScriptProblems& problems) {
  std::string text;
  for (const ScriptProblem& problem : problems.shown)
    text += EscapeControls(file + ":" + std::to_string(problem.line) + ": " + problem.what) + "\n";
  if (problems.more > 0)
    text += EscapeControls(file) + ": " + std::to_string(problems.more) + " more problem" +
            (problems.more == 1 ? "" : "s") + " not shown\n";
  return text;
}

}  // namespace thumparo
