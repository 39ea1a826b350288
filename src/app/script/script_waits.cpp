// The script lines that wait for the game: until-scene, until-active, until-log, until-first,
// and expect-no-log's watch over the log.
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "app/script/script_log.h"
#include "app/script/script_runner.h"
#include "app/script/script_words.h"
#include "platform/core/engine.h"
#include "platform/data/text_escape.h"

namespace thumparo {

// The name alone is not enough: if the last until-scene held at load 3, the same scene passes
// again only once the engine counts a fourth load.
bool ScriptRunner::SceneArrived(const std::string& name) const {
  return engine_.ActiveSceneName() == name && engine_.SceneLoads() > sceneLoadsRead_;
}

// Asking is not free of effects for until-log, since Consume uses up the lines it looks at. Call
// this once for each look and keep the result.
bool ScriptRunner::Condition(const ScriptStep& step) {
  switch (step.command) {
    case ScriptCommand::UntilScene:
      return SceneArrived(step.name);
    case ScriptCommand::UntilActive:
      return engine_.FindObject(step.name) != nullptr;
    case ScriptCommand::UntilLog:
      return log_.Consume(step.name);
    default:
      return true;
  }
}

bool ScriptRunner::CaseHolds(const ScriptStep& caseStep) {
  switch (caseStep.condition) {
    case ScriptCondition::Scene:
      return SceneArrived(caseStep.name);
    case ScriptCondition::Active:
      return engine_.FindObject(caseStep.name) != nullptr;
    case ScriptCondition::Log:
      // Log cases are answered in HoldingCase, which reads the log once for all of them; a read
      // for each case would use up lines another case waits for.
      break;
  }
  return false;
}

std::optional<size_t> ScriptRunner::HoldingCase(const ScriptStep& step) {
  // The log's new lines are read once for all the log cases: the first line that holds any of
  // their texts counts for the first of them it holds.
  std::vector<std::string_view> texts;
  // Maps a position in texts back to its case. With a scene case 0 and log cases 1 and 2, texts
  // has two entries, and a match on the second gives logCases[1], which is case 2. If scene case 0
  // holds as well, the loop below still returns 0.
  std::vector<size_t> logCases;
  for (size_t i = 0; i < step.cases.size(); ++i)
    if (const ScriptStep& caseStep = script_.steps[step.cases[i]];
        caseStep.condition == ScriptCondition::Log) {
      texts.push_back(caseStep.name);
      logCases.push_back(i);
    }
  std::optional<size_t> logged;
  if (!texts.empty())
    if (const std::optional<size_t> text = log_.ConsumeFirst(texts)) logged = logCases[*text];
  for (size_t i = 0; i < step.cases.size(); ++i)
    if (logged == i || CaseHolds(script_.steps[step.cases[i]])) return i;
  return std::nullopt;
}

void ScriptRunner::TakeCase(const ScriptStep& step, size_t which) {
  const ScriptStep& caseStep = script_.steps[step.cases[which]];
  // Advance does this only for until-scene, so a scene case has to mark the load as used itself.
  if (caseStep.condition == ScriptCondition::Scene) sceneLoadsRead_ = engine_.SceneLoads();
  char after[32];
  std::snprintf(after, sizeof after, "%.2f s",
                static_cast<double>(stepFrames_) / kScriptFramesPerSecond);
  out_ << EscapeControls(script_.file + ":" + std::to_string(step.line) + ": until-first: line " +
                         std::to_string(caseStep.line) + " came first, after " + after + ": " +
                         caseStep.source)
       << "\n";
  // The branch starts right after its case line. Advance takes this jump once the until-first is
  // over, and when the branch runs into the next case line, Begin leaves the block.
  jump_ = step.cases[which] + 1;
}

std::string ScriptRunner::StillSeen(const ScriptStep& step) const {
  switch (step.command) {
    case ScriptCommand::UntilScene:
      // The right scene is up, so the load count is what the wait lacks, and naming the scene as
      // "still" there would mislead.
      if (engine_.ActiveSceneName() == step.name)
        return "the scene \"" + step.name + "\" was not loaded again";
      return "the scene is still \"" + engine_.ActiveSceneName() + "\"";
    case ScriptCommand::UntilActive:
      return DescribeAbsence(engine_, step.name);
    case ScriptCommand::UntilLog:
      return "no line holds " + QuotedWord(step.name);
    case ScriptCommand::UntilFirst: {
      std::string seen = "no case came:";
      for (const size_t index : step.cases) {
        const ScriptStep& caseStep = script_.steps[index];
        // A copy of the case, given the matching until command, lets the texts above serve for
        // cases too. It never becomes an until-first, so the call goes one level deep.
        ScriptStep as = caseStep;
        as.command = caseStep.condition == ScriptCondition::Scene    ? ScriptCommand::UntilScene
                     : caseStep.condition == ScriptCondition::Active ? ScriptCommand::UntilActive
                                                                     : ScriptCommand::UntilLog;
        seen += (index == step.cases.front() ? " " : "; ") + StillSeen(as);
      }
      return seen;
    }
    default:
      return {};
  }
}

void ScriptRunner::CheckNoLog(const ScriptStep& step) {
  if (const std::optional<std::string> line = log_.FindSince(logMark_, step.name)) {
    char after[32];
    std::snprintf(after, sizeof after, "%.2f s",
                  static_cast<double>(stepFrames_) / kScriptFramesPerSecond);
    Fail(step, "a line holds it after " + std::string(after) + ": " + QuotedWord(*line));
  }
  // Moved on after each look, so that every frame searches only the lines written since the last
  // one.
  logMark_ = log_.Written();
}

}  // namespace thumparo
