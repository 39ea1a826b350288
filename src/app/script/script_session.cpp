/*
 * Takes a script from its file to an exit status. Load parses the text, but scene names can only
 * be checked against a living engine, so Start puts that check into the hook that StartGame runs
 * before the first scene. The same hook creates the runner, which means Runner() and Finish() may
 * be used only after a Start that returned an engine. RunScriptHeadless walks this whole path with
 * a fixed time step.
 */
#include "app/script/script_session.h"

#include <iomanip>

#include "app/game_session.h"
#include "platform/bridge/platform_services.h"
#include "platform/core/engine.h"
#include "platform/data/file_access.h"
#include "platform/data/text_escape.h"
#include "platform/prefs/preferences_store.h"

namespace thumparo {

namespace {

// Used both to step the engine and to turn frames into the seconds of the report, so the two
// agree.
constexpr double kFrame = 1.0 / kScriptFramesPerSecond;
// A script is read whole before it plays; no tester writes one this long.
constexpr std::uintmax_t kMaxScriptBytes = 64u << 20;

// Thrown from the set-up hook, before the first scene is built, when a scene name is unknown.
struct BadScenes {
  // Complete report lines, each with its own line break, so they are written out as they are.
  std::string lines;
};

}  // namespace

std::unique_ptr<ScriptSession> ScriptSession::Load(const std::filesystem::path& file,
                                                   std::ostream& out, std::string& problems) {
  std::string text, why;
  if (!ReadRegularFile(file, kMaxScriptBytes, text, why)) {
    problems = "thumparo: script " + EscapeControls(file.string()) + ": " + why + "\n";
    return nullptr;
  }
  ParsedScript parsed = ParseScript(text, file.string());
  if (!parsed.problems.None()) {
    problems = DescribeProblems(parsed.script.file, parsed.problems);
    return nullptr;
  }
  // The constructor is private, which std::make_unique could not call.
  return std::unique_ptr<ScriptSession>(new ScriptSession(std::move(parsed.script), out));
}

std::unique_ptr<Engine> ScriptSession::Start(const RunSetup& setup, std::ostream& err,
                                             ScreenshotSaver screenshot) {
  RunSetup scripted = setup;
  // This takes the place of a hook already in the setup. It refers to locals of Start and moves
  // screenshot away, so it must run once at most and not after Start has returned.
  scripted.beforeFirstScene = [&](Engine& engine) {
    const ScriptProblems problems = CheckScenes(script_, engine.Scenes());
    if (!problems.None()) throw BadScenes{DescribeProblems(script_.file, problems)};
    // Watched before the opening lines run and the first scene is built, so that an until-log can
    // find what the game logs during them.
    log_.Watch(engine.GetLog());
    runner_ =
        std::make_unique<ScriptRunner>(engine, script_, log_, log_.Output(), std::move(screenshot));
    runner_->Open();
  };
  try {
    std::string error;
    std::unique_ptr<Engine> engine = StartGame(scripted, log_.Output(), err, error);
    if (!engine) err << "thumparo: " << error << "\n";
    return engine;
  } catch (const BadScenes& bad) {
    err << bad.lines;
    return nullptr;
  }
}

int ScriptSession::Finish(Engine& engine, std::ostream& out, std::ostream& err) {
  log_.Output().flush();
  int status = 0;
  if (runner_->Failed()) {
    err << runner_->Failure() << "\n";
    status = 1;
  } else {
    out << "script " << EscapeControls(script_.file) << ": " << runner_->LinesRun()
        << " lines ran in " << runner_->FramesPlayed() << " frames (" << std::fixed
        << std::setprecision(2) << static_cast<double>(runner_->FramesPlayed()) * kFrame << " s)\n";
  }
  // Progress that never reached the file is a failed run, whatever the script saw.
  if (!engine.GetPrefs().FlushBeforeExit()) status = 1;
  return status;
}

int RunScriptHeadless(const RunSetup& setup, std::ostream& out, std::ostream& err) {
  std::string problems;
  const std::unique_ptr<ScriptSession> session =
      ScriptSession::Load(*setup.options.scriptFile, out, problems);
  if (!session) {
    err << problems;
    return 1;
  }
  // Declared after the session, so it is destroyed before it, as the engine writes through the
  // session's log.
  const std::unique_ptr<Engine> engine = session->Start(setup, err);
  if (!engine) return 1;
  ScriptRunner& runner = session->Runner();
  while (runner.BeforeFrame()) {
    engine->Step(kFrame);
    runner.AfterFrame();  // it ends the script when the game asks to close
  }
  return session->Finish(*engine, out, err);
}

}  // namespace thumparo
