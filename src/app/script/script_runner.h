// Plays a checked script (script_parser.h) against the running game, one line after the other,
// between the engine's frames; the caller steps the engine at 60 frames per second:
//
//   runner.Open();                       // before the first scene is built
//   while (runner.BeforeFrame()) { engine.Step(1.0 / 60); runner.AfterFrame(); }
//
// BeforeFrame() runs every line that takes no frame (checks, preferences, adverts) and feeds the
// pointer for the next frame; it is false once the script has ended, every line run or one
// failed. The pointer is fed as a finger would: a tap, `press` and `type` press in one frame and
// release in the next; a drag presses, moves every frame and releases. A key is the engine's
// key, pressed for a frame (or held its SECONDS) and let go in the next. Open() applies the
// script's opening set-pref and ads lines, so a scene reads them as it starts.
//
// When the game asks to close (PlatformServices::RequestQuit), AfterFrame() sees it: an
// expect-quit line under way holds, any other line under way fails ("the game asked to close"),
// and the run ends there: the lines after it that take no frame (checks of the store) still run,
// the first that would take one fails. The caller only stops once BeforeFrame() is false.
//
// A line that fails ends the script: Failure() is "FILE:LINE: <line>: <what failed>" and a
// second line "  seen: <the scene>" (scene_probe.h), with the controls and stray bytes of the
// texts it quotes escaped. Lines of its own go to `out`: a skipped screenshot, dump-prefs, the
// case an until-first took, and "link opened: URL" for every link the game opened (a headless
// run opens none for real), so until-log can wait for one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "app/script/scene_probe.h"
#include "app/script/script_parser.h"

namespace thumparo {

class Engine;
class ScriptLog;

// Saves the frame just drawn as a PNG; false with `error` set when it cannot.
using ScreenshotSaver = std::function<bool(const std::filesystem::path&, std::string& error)>;

class ScriptRunner {
 public:
  // `screenshot` null: nothing is drawn (headless), so a screenshot line is skipped with a line.
  ScriptRunner(Engine& engine, Script script, ScriptLog& log, std::ostream& out,
               ScreenshotSaver screenshot = {});

  void Open();
  bool BeforeFrame();
  void AfterFrame();
  // Ends the script as failed on the line running or due now (the window was closed, say);
  // nothing when every line has run.
  void Stop(const std::string& why);

  bool Failed() const { return !failure_.empty(); }
  const std::string& Failure() const { return failure_; }
  int64_t FramesPlayed() const { return framesPlayed_; }
  // The lines that ran to their end: a branch of an until-first not taken never runs.
  int64_t LinesRun() const { return linesRun_; }

 private:
  // Starts the step at next_; true when it is over already (it took no frame).
  bool Begin(const ScriptStep& step);
  // Before each frame of a running step: what the pointer does in it.
  void Feed(const ScriptStep& step);
  // After each frame of a running step; true once it is over.
  bool After(const ScriptStep& step);
  void Fail(const ScriptStep& step, const std::string& what);
  bool Waited(const ScriptStep& step, const std::string& stillSeen);
  // The step at next_ is over: on to the line after it, or to where it jumped.
  void Advance(const ScriptStep& step);

  // until-first: the case that holds now, first in the script's order when several do.
  std::optional<size_t> HoldingCase(const ScriptStep& step);
  bool CaseHolds(const ScriptStep& caseStep);
  void TakeCase(const ScriptStep& step, size_t which);
  // until-scene: `name` is the scene, loaded since the last until-scene (or case scene) held.
  bool SceneArrived(const std::string& name) const;

  bool Condition(const ScriptStep& step);  // until-log reads the lines it looks at
  std::string StillSeen(const ScriptStep& step) const;
  void Expect(const ScriptStep& step);
  void SetAutoplay(bool on);
  void SetAdverts(bool ready);
  void SetPref(const ScriptStep& step);
  void ExpectPref(const ScriptStep& step);
  void ExpectSound(const ScriptStep& step);
  void ExpectFigure(const ScriptStep& step);
  void ExpectText(const ScriptStep& step);
  void ExpectColour(const ScriptStep& step);
  void ExpectShare(const ScriptStep& step);
  void CheckNoLog(const ScriptStep& step);
  void DumpPrefs(const ScriptStep& step);
  bool CheckPress(const ScriptStep& step);
  void StartWatching(const ScriptStep& step);
  void CheckMoving(const ScriptStep& step);
  void ReportLinks();
  void TypeText(const ScriptStep& step);
  Vec2 Screen(Vec2 viewport) const;

  Engine& engine_;
  Script script_;
  ScriptLog& log_;
  std::ostream& out_;
  ScreenshotSaver screenshot_;
  size_t next_ = 0;
  bool running_ = false;  // the step at next_ is under way over frames
  int64_t stepFrames_ = 0;
  bool settling_ = false;  // until-scene, until-active: it came true, one more frame to set up
  int64_t framesPlayed_ = 0;
  PressTarget target_;
  Ref<SceneObject> watched_;  // expect-moving
  Vec3 watchedFrom_{0, 0, 0};
  size_t linksSeen_ = 0;
  std::optional<bool> adverts_;  // ads ready (true) or none (false), held from its line on
  bool quit_ = false;            // the game asked to close
  int64_t linesRun_ = 0;
  int64_t sceneLoadsRead_ = -1;  // the engine's scene loads when an until-scene last held
  std::optional<size_t> jump_;   // the step to go on with instead of the next one
  size_t settlingCase_ = 0;      // until-first: the case that came true, settling for a frame
  uint64_t logMark_ = 0;         // expect-no-log: the log's lines read so far
  std::string shareSeen_;        // expect-share: the share sheet the last one checked
  std::string failure_;
};

}  // namespace thumparo
