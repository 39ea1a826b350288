// A run driven by a script (--script FILE), for both runners: the file read and checked before
// anything plays, the game started with the script's opening lines applied and its output read
// by until-log, and the run's end reported.
//
//   std::string problems;
//   auto session = ScriptSession::Load(file, out, problems);   // null: `problems` says why
//   std::unique_ptr<Engine> engine = session->Start(setup, err);  // null: said on `err`
//   while (session->Runner().BeforeFrame()) { engine->Step(1.0 / 60);
//   session->Runner().AfterFrame(); } int status = session->Finish(*engine, out, err);
//
// Checking covers every line (script_parser.h) and, once the scene list is made, the scene names;
// a script with any problem is never played (the problems are "FILE:LINE: …" lines). The
// session must outlive the engine it started: the game writes its output through the session.
// Finish() prints "script FILE: N lines ran in F frames (S s)" to `out`, or the failure to `err`,
// makes the last flush of the preferences and returns the exit status: 0, or 1 when a line failed
// or the progress could not be saved.
#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "app/headless_runner.h"
#include "app/script/script_log.h"
#include "app/script/script_runner.h"

namespace thumparo {

class Engine;

class ScriptSession {
 public:
  static std::unique_ptr<ScriptSession> Load(const std::filesystem::path& file, std::ostream& out,
                                             std::string& problems);

  // Null, with the reason written to `err`, when the game cannot start or a scene name is not
  // in the list.
  std::unique_ptr<Engine> Start(const RunSetup& setup, std::ostream& err,
                                ScreenshotSaver screenshot = {});
  ScriptRunner& Runner() { return *runner_; }
  int Finish(Engine& engine, std::ostream& out, std::ostream& err);

 private:
  ScriptSession(Script script, std::ostream& out) : script_(std::move(script)), log_(out) {}

  Script script_;
  ScriptLog log_;
  std::unique_ptr<ScriptRunner> runner_;
};

// The headless run of --script: 60 frames per second until the script ends.
int RunScriptHeadless(const RunSetup& setup, std::ostream& out, std::ostream& err);

}  // namespace thumparo
