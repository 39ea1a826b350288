// The script's course over the frames and the pointer it feeds; the lines that look at or set the
// game's state are in script_checks.cpp.
#include "app/script/script_runner.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "app/script/script_log.h"
#include "platform/ads/ad_networks.h"
#include "platform/bridge/platform_services.h"
#include "platform/core/engine.h"
#include "platform/data/text_escape.h"
#include "platform/input/key_input.h"
#include "platform/input/pointer_input.h"
#include "platform/ui/text_input.h"
#include "platform/ui/ui_system.h"

namespace thumparo {

namespace {

// The cast makes this a floating-point division: at 60 frames per second, 90 frames read "1.50 s".
std::string Seconds(int64_t frames) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", static_cast<double>(frames) / kScriptFramesPerSecond);
  return text;
}

// Frames a drag moves over, or a key is held (at least one).
int64_t MoveFrames(const ScriptStep& step) {
  // A length of 0 counts as 1, which also keeps Feed from dividing by zero when it works out how
  // far along a drag is.
  return std::max<int64_t>(step.frames, 1);
}

Key KeyOf(const ScriptStep& step) {
  Key key = Key::Escape;
  ParseKey(step.name, key);  // the parser took only known names
  return key;
}

}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, Script script, ScriptLog& log, std::ostream& out,
                           ScreenshotSaver screenshot)
    : engine_(engine),
      script_(std::move(script)),
      log_(log),
      out_(out),
      screenshot_(std::move(screenshot)) {}

// Both commands finish inside Begin, so its result is not looked at. Advance moves next_ past
// them, and BeforeFrame later starts at the first line of another kind.
void ScriptRunner::Open() {
  while (next_ < script_.steps.size() && !Failed()) {
    const ScriptStep& step = script_.steps[next_];
    if (step.command != ScriptCommand::SetPref && step.command != ScriptCommand::Ads) break;
    Begin(step);
    Advance(step);
  }
}

bool ScriptRunner::BeforeFrame() {
  // From here on an until-scene needs a load newer than this count, so one that names the scene
  // already up waits until that scene is loaded again.
  if (sceneLoadsRead_ < 0) sceneLoadsRead_ = engine_.SceneLoads();  // the first scene is read
  if (adverts_ && !quit_) SetAdverts(*adverts_);  // every frame, for the adverts asked for since
  while (!Failed() && next_ < script_.steps.size()) {
    const ScriptStep& step = script_.steps[next_];
    if (!running_) {
      // Cleared before Begin, as Begin may already take a case of an until-first and report the
      // time from stepFrames_, which must then read 0.
      stepFrames_ = 0;
      settling_ = false;
      if (Begin(step)) {
        Advance(step);
        continue;
      }
      // Begin returns false both for a step that needs frames and for one that failed, so Failed()
      // has to tell the two apart before running_ is set.
      if (Failed()) break;
      if (quit_) {  // no frame comes after the game closed
        Fail(step, "the game asked to close: no frame comes after it");
        break;
      }
      running_ = true;
    } else {
      // Feed is not called for a step's first frame, since Begin has already set the pointer or
      // key for it. The first call therefore sees stepFrames_ at 1.
      Feed(step);
    }
    return true;
  }
  return false;
}

void ScriptRunner::AfterFrame() {
  ++framesPlayed_;
  // Links are reported before After looks at the step, so that an until-log can find the line of a
  // link opened in this same frame.
  ReportLinks();
  quit_ = quit_ || engine_.GetPlatform().QuitRequested();
  if (!running_ || Failed() || next_ >= script_.steps.size()) return;
  ++stepFrames_;
  const ScriptStep& step = script_.steps[next_];
  // A step that ends in the very frame of the close request still counts as done; only one that is
  // still waiting fails for it. After a failure next_ stays on the failed line.
  if (After(step) || Failed()) {
    running_ = false;
    if (!Failed()) Advance(step);
  } else if (quit_) {
    Fail(step, "the game asked to close (expect-quit waits for it)");
  }
}

void ScriptRunner::Advance(const ScriptStep& step) {
  ++linesRun_;
  // Marks this load as used, so that the next until-scene needs a newer one even for the same
  // scene name.
  if (step.command == ScriptCommand::UntilScene) sceneLoadsRead_ = engine_.SceneLoads();
  next_ = jump_ ? *jump_ : next_ + 1;
  jump_.reset();
}

void ScriptRunner::Stop(const std::string& why) {
  if (!Failed() && next_ < script_.steps.size()) Fail(script_.steps[next_], why);
}

void ScriptRunner::Fail(const ScriptStep& step, const std::string& what) {
  // The first failure is kept. Failed() is simply a failure_ that is not empty, and later calls
  // must not replace the text.
  if (Failed()) return;
  failure_ = EscapeControls(script_.file + ":" + std::to_string(step.line) + ": " + step.source +
                            ": " + what) +
             "\n  seen: " + EscapeControls(DescribeScene(engine_));
  // The run may have stopped in the middle of a tap, drag or key press, so the pointer is let go
  // where it is and every key is released.
  engine_.GetInput().Release(engine_.GetInput().Position());
  engine_.GetKeys().ReleaseAll();
}

// Turns fractions of the screen into pixels: (0.5, 0.25) on a screen of 1080 by 1920 gives (540,
// 480).
Vec2 ScriptRunner::Screen(Vec2 viewport) const {
  return Vec2(viewport.x * engine_.ScreenWidth(), viewport.y * engine_.ScreenHeight());
}

bool ScriptRunner::Begin(const ScriptStep& step) {
  PointerInput& pointer = engine_.GetInput();
  const bool touches = step.command == ScriptCommand::Tap || step.command == ScriptCommand::Drag ||
                       step.command == ScriptCommand::Press || step.command == ScriptCommand::Type;
  // Asked only as the step starts, because from the next frame on the step itself holds the
  // pointer. A second press on top of the bot's would mix two fingers in one pointer.
  if (touches && pointer.Held()) {
    Fail(step, "the pointer is held down already (the bot steering? \"autoplay off\" first)");
    return false;
  }
  switch (step.command) {
    case ScriptCommand::Wait:
      return step.frames == 0;
    case ScriptCommand::Tap:
    case ScriptCommand::Drag:
      pointer.Press(Screen(step.from));
      return false;
    case ScriptCommand::Key:
      engine_.GetKeys().Press(KeyOf(step));
      return false;
    case ScriptCommand::Press:
    case ScriptCommand::Type:
      // Kept in target_ for the later frames: Feed releases at the same point, and CheckPress
      // compares the object that took the press with this one.
      target_ = FindPressTarget(
          engine_, step.name,
          step.command == ScriptCommand::Type ? PressKind::TextInput : PressKind::Button);
      if (!target_.object) {
        Fail(step, target_.problem);
        return false;
      }
      pointer.Press(target_.screen);
      return false;
    case ScriptCommand::UntilScene:
    case ScriptCommand::UntilLog:
    case ScriptCommand::UntilActive:
      // What holds before the wait has begun ends it at once, with no settling frame. For
      // until-log this look already consumes log lines.
      return Condition(step);
    case ScriptCommand::UntilFirst:
      if (const std::optional<size_t> holding = HoldingCase(step)) {
        TakeCase(step, *holding);
        return true;
      }
      return false;
    case ScriptCommand::Case:  // the branch before it has run: on after the block
      jump_ = step.end + 1;
      return true;
    case ScriptCommand::End:
      return true;
    case ScriptCommand::ExpectQuit:
      return quit_;
    case ScriptCommand::ExpectNoLog:
      // Only lines written after this point count against the step; what the log held earlier is
      // ignored.
      logMark_ = log_.Written();
      return false;
    case ScriptCommand::CloseAdvert:
      if (!engine_.GetAds().OverlayShown()) {
        Fail(step, "no advert is on the screen");
        return false;
      }
      // When the advert cannot be closed yet, the step goes on over frames and After tries again
      // after each one.
      return engine_.GetAds().CloseOverlay();
    case ScriptCommand::Screenshot:
      if (screenshot_) return false;  // taken once the next frame is drawn
      out_ << EscapeControls(script_.file + ":" + std::to_string(step.line) + ": screenshot " +
                             step.name + " skipped: a headless run draws no pictures")
           << "\n";
      return true;
    case ScriptCommand::ExpectMoving:
      StartWatching(step);
      return false;
    case ScriptCommand::Autoplay:
      SetAutoplay(step.on);
      return step.on;  // off: a frame for the bot's finger to come off the screen
    case ScriptCommand::Ads:
      SetAdverts(step.on);
      return true;
    case ScriptCommand::SetPref:
      SetPref(step);
      return true;
    case ScriptCommand::DumpPrefs:
      DumpPrefs(step);
      return true;
    case ScriptCommand::ExpectScene:
    case ScriptCommand::ExpectActive:
    case ScriptCommand::ExpectText:
    case ScriptCommand::ExpectPref:
    case ScriptCommand::ExpectPressable:
    case ScriptCommand::ExpectSound:
    case ScriptCommand::ExpectFigure:
    case ScriptCommand::ExpectColour:
    case ScriptCommand::ExpectAlpha:
    case ScriptCommand::ExpectShare:
      // True is returned even if the check fails the line: the loop in BeforeFrame tests Failed()
      // before it starts another step.
      Expect(step);
      return true;
  }
  return true;
}

// stepFrames_ is the number of frames the step has already played, so it is 1 in the second frame,
// where a tap or a press lets go.
void ScriptRunner::Feed(const ScriptStep& step) {
  PointerInput& pointer = engine_.GetInput();
  switch (step.command) {
    case ScriptCommand::Tap:
      pointer.Release(Screen(step.to));
      break;
    case ScriptCommand::Press:
    case ScriptCommand::Type:
      pointer.Release(target_.screen);
      break;
    case ScriptCommand::Key:
      // A key held for 3 frames is pressed before frame 1 and released before frame 4, when
      // stepFrames_ is 3. After then ends the step once frame 4 has run.
      if (stepFrames_ >= MoveFrames(step)) engine_.GetKeys().Release(KeyOf(step));
      break;
    case ScriptCommand::Drag: {
      const int64_t moves = MoveFrames(step);
      // With 10 moves, frame 1 presses at the start, frames 2 to 11 move by a tenth each until the
      // pointer is at the end, and frame 12 releases there. That is why After waits for the moves
      // plus 2 frames.
      if (stepFrames_ > moves) {
        pointer.Release(Screen(step.to));
        break;
      }
      const float along = static_cast<float>(stepFrames_) / static_cast<float>(moves);
      pointer.MoveTo(Screen(step.from + (step.to - step.from) * along));
      break;
    }
    default:
      break;
  }
}

// AfterFrame has counted the frame already, so stepFrames_ is 1 at the first call. A step that
// failed may return either value, as the caller tests Failed() too.
bool ScriptRunner::After(const ScriptStep& step) {
  switch (step.command) {
    case ScriptCommand::Wait:
      return stepFrames_ >= step.frames;
    case ScriptCommand::Tap:
      return stepFrames_ >= 2;
    case ScriptCommand::Drag:
      return stepFrames_ >= MoveFrames(step) + 2;
    case ScriptCommand::Key:
      return stepFrames_ >= MoveFrames(step) + 1;
    case ScriptCommand::Press:
    case ScriptCommand::Type:
      // After the press frame a good press returns false, which gives the step its second frame
      // for the release. A bad one has failed the line and ends it here.
      if (stepFrames_ == 1) return !CheckPress(step);
      if (step.command == ScriptCommand::Type) TypeText(step);
      return true;
    case ScriptCommand::UntilScene:
    case ScriptCommand::UntilActive:
      // What came true in this frame (a scene loaded, a dialog shown) sets itself up in the
      // next one, in its first-frame hooks: the wait ends after that frame.
      if (!Condition(step))
        settling_ = false;
      else if (std::exchange(settling_, true))
        return true;
      // The settling frame counts towards the limit as well: with 60 frames, a scene that arrives
      // in frame 59 passes after frame 60. If the condition stops holding in between, settling
      // starts afresh.
      return Waited(step, StillSeen(step));
    case ScriptCommand::UntilLog:
      // The log is looked at before the limit, so a line written in the last allowed frame still
      // counts.
      return Condition(step) || Waited(step, StillSeen(step));
    case ScriptCommand::UntilFirst: {
      // As until-active: a scene or an object that came up sets itself up for a frame first,
      // a line of the log is taken at once.
      const std::optional<size_t> holding = HoldingCase(step);
      // The settling frame belongs to one case: if another case is the one that holds in the next
      // frame, settlingCase_ changes and that case gets a settling frame of its own.
      if (!holding) {
        settling_ = false;
      } else if (script_.steps[step.cases[*holding]].condition == ScriptCondition::Log ||
                 (settling_ && settlingCase_ == *holding)) {
        TakeCase(step, *holding);
        return true;
      } else {
        settling_ = true;
        settlingCase_ = *holding;
      }
      return Waited(step, StillSeen(step));
    }
    case ScriptCommand::ExpectQuit:
      return quit_ || Waited(step, "the game did not ask to close");
    case ScriptCommand::ExpectNoLog:
      CheckNoLog(step);
      return stepFrames_ >= step.frames;
    case ScriptCommand::ExpectMoving:
      // The object is compared once, at the end of the time, and not after each frame.
      if (stepFrames_ < step.frames) return false;
      CheckMoving(step);
      return true;
    case ScriptCommand::CloseAdvert: {
      AdNetworks& ads = engine_.GetAds();
      // An advert that has gone away by itself is as good as one closed here, so the step ends in
      // both cases.
      if (!ads.OverlayShown() || ads.CloseOverlay()) return true;
      return Waited(step, "the advert offers no close button");
    }
    case ScriptCommand::Screenshot: {
      std::string error;
      // screenshot_ is not null here, since Begin finishes the line at once without a saver. The
      // call has to wait for After so that the frame to save has been drawn.
      if (!screenshot_(step.name, error))
        Fail(step, error);
      else
        out_ << EscapeControls(script_.file + ":" + std::to_string(step.line) +
                               ": screenshot written to " + step.name)
             << "\n";
      return true;
    }
    default:
      return true;
  }
}

// True, with the line failed, once a waiting step has had its frames.
bool ScriptRunner::Waited(const ScriptStep& step, const std::string& stillSeen) {
  // The limit is inclusive: a step of 60 frames fails after its 60th, so callers test their
  // condition first and come here only when it does not hold.
  if (stepFrames_ < step.frames) return false;
  std::string recent;
  if (step.command == ScriptCommand::UntilLog || step.command == ScriptCommand::UntilFirst)
    for (const std::string& line : log_.Recent()) recent += "\n    " + line;
  Fail(step, stillSeen + " after " + Seconds(stepFrames_) +
                 (recent.empty() ? "" : "; the last lines:" + recent));
  return true;
}

// After the press frame: the press reached the object (true), or the line failed.
bool ScriptRunner::CheckPress(const ScriptStep& step) {
  const Ref<SceneObject> pressed = engine_.GetUi().PressedObject();
  // The target is tested for null first: if it was destroyed and nothing was pressed, two null
  // references would compare equal and pass as a good press.
  if (target_.object && pressed == target_.object) return true;
  const std::string at = ViewportText(engine_, target_.screen);
  if (!target_.object)
    Fail(step, "'" + step.name + "' went away during the press");
  else if (pressed)
    Fail(step, "the press at " + at + " went to '" + PathOf(*pressed) + "'");
  else
    Fail(step, "nothing took the press at " + at);
  return false;
}

void ScriptRunner::TypeText(const ScriptStep& step) {
  TextInput* input = target_.object ? target_.object->GetComponent<TextInput>() : nullptr;
  // The press alone is not enough for typing. This runs after the release frame, and the field
  // must be the selected object by then, or the text would go into an input the player could not
  // have reached.
  if (!input || engine_.GetUi().SelectedObject() != target_.object) {
    Fail(step, "'" + step.name + "' was not selected by the press");
    return;
  }
  // As a player would: the field emptied, the text typed, the editing ended.
  input->SetText("");
  input->Type(step.text);
  input->EndEdit();
}

}  // namespace thumparo
