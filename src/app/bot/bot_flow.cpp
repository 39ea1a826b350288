#include "app/bot/bot_flow.h"

#include "app/bot/bot_menu.h"
#include "app/run_report.h"
#include "foundation/pref_keys.h"
#include "level/game_master.h"
#include "level_ui/level_flow.h"
#include "platform/ads/ad_networks.h"
#include "platform/bridge/platform_services.h"
#include "platform/core/engine.h"
#include "platform/input/pointer_input.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace thumparo {

namespace {

constexpr double kSettleSeconds = 1.0;  // a dialog's entrance is over by then
constexpr double kRetapSeconds = 2.0;
constexpr double kLastDialogSeconds = 5.0;  // the last level's dialog shows within this

// Each answer is a button of one of the flow's dialogs, looked for only while that dialog is up:
// a search of every object by name each frame cost a third of a played level's time.
struct AnswerSpot {
  const char* button;
  Ref<SceneObject> Game_Manager_ZOR::*dialog;
};
const AnswerSpot kAnswers[] = {{"Later_Button", &Game_Manager_ZOR::Rate_Us_dilogue},
                               {"Next_Level_btn", &Game_Manager_ZOR::Level_Complete_dilogue},
                               {"Retry_btn", &Game_Manager_ZOR::Level_Fail_dilogue}};

bool Up(const SceneObject* object) {
  return object && object->ActiveInHierarchy();
}

// The active object named `name` in the tree below `root` (root included).
SceneObject* UpBelow(SceneObject& root, std::string_view name) {
  if (!root.ActiveInHierarchy()) return nullptr;
  if (root.Name() == name) return &root;
  for (Transform* child : root.GetTransform().Children())
    if (SceneObject* found = UpBelow(child->Object(), name)) return found;
  return nullptr;
}

// A level is on and its level line not yet printed.
bool LevelRunning(const RunReport& report) {
  return GameMaster::instance && !report.LevelEnded();
}

bool ResultDialogUp() {
  const Game_Manager_ZOR* flow = Game_Manager_ZOR::instance.Get();
  return flow && (Up(flow->Level_Complete_dilogue.Get()) || Up(flow->Level_Fail_dilogue.Get()));
}

}  // namespace

void BotFlow::OnLateFrame() {
  Engine& engine = GetEngine();
  if (releaseNext_) {
    engine.GetInput().Release(pointer_);
    releaseNext_ = false;
    return;
  }
  AdNetworks& ads = engine.GetAds();
  if (const auto& overlay = ads.Overlay()) {
    if (overlay->format == AdFormat::Interstitial && overlay->closable) ads.CloseOverlay();
    return;
  }
  if (Game_Manager_ZOR* flow = Game_Manager_ZOR::instance.Get())
    for (const AnswerSpot& answer : kAnswers)
      if (SceneObject* dialog = (flow->*answer.dialog).Get())
        if (SceneObject* button = UpBelow(*dialog, answer.button); button && Answer(*button))
          return;
  waitingFor_.Reset();
}

bool BotFlow::Answer(SceneObject& button) {
  const double now = GetTime().pacedRealTime;
  if (waitingFor_ != &button) {
    waitingFor_ = &button;
    seenAt_ = now;
  }
  if (now - seenAt_ < kSettleSeconds) return true;
  Tap(button);
  // A tap that did not take (the button still up a while later) is tried again.
  seenAt_ = now + kRetapSeconds;
  return true;
}

void BotFlow::Tap(const SceneObject& button) {
  const UiRect* rect = button.GetComponent<UiRect>();
  if (!rect) return;
  pointer_ = GetEngine().GetUi().ScreenPositionOf(*rect);
  GetEngine().GetInput().Press(pointer_);
  releaseNext_ = true;
}

LevelsPlayed PlayLevels(Engine& engine, RunReport& report, int levels, const LevelRun& run,
                        std::ostream& out) {
  int played = 0;
  int won = 0;
  int failed = 0;
  LevelsPlayed result;
  int64_t& frames = result.frames;
  int64_t levelFrames = 0;  // since a level began, or since the last one ended
  bool ended = report.LevelEnded();
  bool running = LevelRunning(report);
  double lastEndedAt = -1;
  const int ownedAtStart = CharactersOwned(engine.GetPrefs());
  while (true) {
    engine.Step(run.frameSeconds);
    ++frames;
    ++levelFrames;
    if (engine.GetPlatform().QuitRequested()) break;
    const bool runningNow = LevelRunning(report);
    if (runningNow != running) levelFrames = 0;
    running = runningNow;
    const bool endedNow = report.LevelEnded();
    if (endedNow && !ended) {
      ++played;
      const std::string& outcome = report.LastOutcome();
      if (outcome == "completed" || outcome.rfind("won", 0) == 0) {
        ++won;
      } else if (outcome.rfind("failed", 0) == 0) {
        ++failed;
      } else {
        break;  // nothing more can happen in this level
      }
      if (played == levels) lastEndedAt = engine.GetTime().pacedRealTime;
    }
    ended = endedNow;
    if (lastEndedAt >= 0 &&
        (ResultDialogUp() || engine.GetTime().pacedRealTime - lastEndedAt > kLastDialogSeconds))
      break;
    if (levelFrames >= run.framesPerLevel) {
      if (running) {
        report.TimedOut();
        ++played;
        ++failed;
      } else {
        out << "stuck in scene \"" << engine.ActiveSceneName() << "\": no level began within "
            << static_cast<int64_t>(static_cast<double>(levelFrames) * run.frameSeconds) << " s\n";
        result.stuck = true;
      }
      break;
    }
  }
  PreferencesStore& prefs = engine.GetPrefs();
  out << "played " << played << ": won " << won << ", failed " << failed << "; cash "
      << Read(prefs, keys::kTotalCash) << ", diamonds " << Read(prefs, keys::kTotalDiamonds)
      << "; kick " << Read(prefs, keys::kKickPower) << ", multiplier "
      << Read(prefs, keys::kMultXPower) << "; characters " << CharactersOwned(prefs) - ownedAtStart
      << "\n";
  return result;
}

}  // namespace thumparo
