// The play-through script language (--script FILE): one command a line, its words split by
// spaces, a word with spaces (or an empty one) in double quotes ("a name", ""; inside quotes
// \" \\ \n \t and \xNN are escapes, script_words.h). A word that begins with # starts a comment
// that runs to the end of the line; blank lines are skipped. Lines end at LF, CR LF or a lone
// CR; a byte-order mark at the start is skipped. docs/automation.md lists the commands.
//
// ParseScript() reads every line before anything runs: an unknown command, a missing or extra
// word, a number that is not one or out of range, a choice outside its words (on|off, true|false,
// …), an unterminated quote or unknown escape, a preference key the game does not know (or of
// the other type), a character the shop does not sell and an until-first block that is not
// closed, or a case or end outside one, are each one problem with its line number, and a script
// with any problem is never played. The first kShownProblems are kept in full, the rest counted,
// so a file of garbage gives a screenful, not a line for each of its lines; the words a problem
// quotes are cut short.
// Scene names are checked against the scene list by CheckScenes(), once the list is known.
//
// An until-first block is flat in the steps: the until-first step lists its case steps, each case
// step names the end step of its block, and the steps of a case's branch follow it up to the next
// case or the end. The runner jumps: into the branch that came first, and from a branch's last
// line (reaching the next case) to the end.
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
  ExpectColour,
  ExpectAlpha,
  ExpectShare,
  ExpectNoLog,
  ExpectQuit,
  UntilFirst,
  Case,
  End,
  SetPref,
  Ads,
  CloseAdvert,
  DumpPrefs,
  Screenshot,
};

// What a case of until-first waits for, as until-scene, until-active and until-log do.
enum class ScriptCondition { Scene, Active, Log };

// One command of a script, with its words read into what it needs.
struct ScriptStep {
  int line = 0;
  ScriptCommand command = ScriptCommand::Wait;
  std::string source;  // the line as written, without its comment
  std::string name;    // NAME, the TEXT of until-log and expect-no-log, the KEY of a preference,
                       // the FILE, the TITLE of expect-share, what a case waits for, the key
  std::string text;    // the TEXT of type and expect-text, a string preference's VALUE, the
                       // CHARACTER of expect-figure, the SUBJECT of expect-share
  std::string body;    // the TEXT of expect-share
  int64_t frames = 0;  // wait, drag, key, expect-moving, expect-no-log: its length; until-*,
                       // close-advert, expect-quit: the most
  Vec2 from{0, 0};     // tap, drag: viewport points, 0 to 1 from the left and from the bottom
  Vec2 to{0, 0};
  bool on = false;           // on, true, ready; a string preference
  int number = 0;            // an integer preference's VALUE
  Color colour{0, 0, 0, 0};  // expect-colour (its alpha only when `on`), expect-alpha (its a)
  ScriptCondition condition = ScriptCondition::Scene;  // case
  std::vector<size_t> cases;                           // until-first: its case steps, in order
  size_t end = 0;                                      // case: the end step of its until-first
};

struct Script {
  std::string file;  // as named on the command line, for "FILE:LINE:" lines
  std::vector<ScriptStep> steps;
};

struct ScriptProblem {
  int line = 0;
  std::string what;
};

inline constexpr size_t kShownProblems = 20;

// The problems of a script in line order: the first kShownProblems in full, the rest counted.
struct ScriptProblems {
  std::vector<ScriptProblem> shown;
  size_t more = 0;
  bool None() const { return shown.empty(); }
  void Add(ScriptProblem problem);  // in its place by line; one past the shown ones is counted
};

struct ParsedScript {
  Script script;
  ScriptProblems problems;  // none when the script can run
};

inline constexpr int kScriptFramesPerSecond = 60;

ParsedScript ParseScript(std::string_view text, std::string file);

// The problems of scene names the list does not hold (until-scene, expect-scene, case scene).
ScriptProblems CheckScenes(const Script& script, const SceneList& scenes);

// "FILE:LINE: what" for each problem shown, one a line, and "FILE: N more problems not shown"
// after them; each line with its controls and stray bytes escaped (text_escape.h).
std::string DescribeProblems(const std::string& file, const ScriptProblems& problems);

}  // namespace thumparo
