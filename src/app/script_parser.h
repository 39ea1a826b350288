// The play-through script language (--script FILE): one command a line, its words split by
// spaces, a word with spaces (or an empty one) in double quotes ("a name", ""; \" and \\ inside
// quotes stand for a quote and a backslash). A word that begins with # starts a comment that runs
// to the end of the line; blank lines are skipped. docs/automation.md lists the commands.
//
// ParseScript() reads every line before anything runs: an unknown command, a missing or extra
// word, a number that is not one or out of range, a choice outside its words (on|off, true|false,
// …), an unterminated quote, a preference key the game does not know (or of the other type) and
// a character the shop does not sell are each one problem with its line number, and a script
// with any problem is never played.
// Scene names are checked against the scene list by CheckScenes(), once the list is known.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scene_director.h"
#include "platform/math/math.h"

namespace thumparo {

enum class ScriptCommand {
  Wait,
  Press,
  Tap,
  Drag,
  Type,
  Key,
  Autoplay,
  UntilScene,
  UntilLog,
  UntilActive,
  ExpectScene,
  ExpectActive,
  ExpectText,
  ExpectPref,
  ExpectMoving,
  ExpectPressable,
  ExpectSound,
  ExpectFigure,
  SetPref,
  Ads,
  CloseAdvert,
  DumpPrefs,
  Screenshot,
};

// One command of a script, with its words read into what it needs.
struct ScriptStep {
  int line = 0;
  ScriptCommand command = ScriptCommand::Wait;
  std::string source;  // the line as written, without its comment
  std::string name;    // NAME, the TEXT of until-log, the KEY of a preference, the FILE, the key
  std::string text;    // the TEXT of type and expect-text, a string preference's VALUE, the
                       // CHARACTER of expect-figure
  int64_t frames =
      0;            // wait, drag, key, expect-moving: its length; until-*, close-advert: the most
  Vec2 from{0, 0};  // tap, drag: viewport points, 0 to 1 from the left and from the bottom
  Vec2 to{0, 0};
  bool on = false;  // on, true, ready; a string preference
  int number = 0;   // an integer preference's VALUE
};

struct Script {
  std::string file;  // as named on the command line, for "FILE:LINE:" lines
  std::vector<ScriptStep> steps;
};

struct ScriptProblem {
  int line = 0;
  std::string what;
};

struct ParsedScript {
  Script script;
  std::vector<ScriptProblem> problems;  // in line order; empty when the script can run
};

inline constexpr int kScriptFramesPerSecond = 60;

ParsedScript ParseScript(std::string_view text, std::string file);

// The problems of scene names the list does not hold (until-scene, expect-scene).
std::vector<ScriptProblem> CheckScenes(const Script& script, const SceneList& scenes);

// "FILE:LINE: what" for each problem, one a line.
std::string DescribeProblems(const std::string& file, const std::vector<ScriptProblem>& problems);

}  // namespace thumparo
