// The bot's side of the level flow (--autoplay): a component kept across loads that, after each
// frame's work, answers the dialog that is up by tapping its button where it shows on the
// screen, the way a finger would: "Later_Button" on the rate dialog, "Next_Level_btn" after a win,
// "Retry_btn" after a loss. It waits until a dialog has stood still for a moment (its entrance
// done) and counts real time, since the rate dialog freezes game time. A full-screen advert is
// closed once it offers its close button, except a rewarded video, which it watches to the end.
//
// PlayLevels() runs the bot headless over several levels and prints the summary line.
#pragma once

#include <cstdint>
#include <ostream>

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace thumparo {

class RunReport;

class BotFlow : public Component {
 public:
  void OnLateFrame() override;

 private:
  // Taps `button`, which is up, once it has been up for a moment; true while it waits or taps.
  bool Answer(SceneObject& button);
  void Tap(const SceneObject& button);

  Ref<SceneObject> waitingFor_;
  double seenAt_ = 0;
  bool releaseNext_ = false;
  Vec2 pointer_{0, 0};
};

struct LevelRun {
  int64_t framesPerLevel = 0;  // a level that takes longer is timed out, and so is a wait for one
  double frameSeconds = 1.0 / 60.0;
};

struct LevelsPlayed {
  int64_t frames = 0;  // stepped
  bool stuck = false;  // no level began in time after the last one: the bot lost its way
};

// Steps the engine until `levels` levels have ended (each with its level line) and the last one's
// result dialog is up, then prints "played N: won W, failed F; cash C, diamonds D; kick K,
// multiplier M; characters B" with the stored "TotalCash", "TotalDiamonds", "KickPower" and
// "MultXPower" and the characters bought meanwhile. A level that ends neither won nor lost (the
// fight spot reached with no fight to play) or runs out of time ends the run there, and so does a
// wait of as long between levels (one line saying where it was stuck).
LevelsPlayed PlayLevels(Engine& engine, RunReport& report, int levels, const LevelRun& run,
                        std::ostream& out);

}  // namespace thumparo
