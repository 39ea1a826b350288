// The in-level display as the run's rules see it. The run tells the display what happened (the
// fight begins, a health changes, the rainbow power-up starts, the boss is beaten, the level is
// won or lost, a crowd member joins or is missed) and reads back the little of it that a rule
// depends on: whether the rainbow power-up runs, the power-up meter and the crowd's colour icon.
//
// The display's own components (src/level_ui) derive from these classes and set `instance` on
// creation, so the run includes nothing of the display's and the display may include the run.
// A level built without one has a null `instance`: the rule that needs it fails with one scene
// error line, as any missing scene reference does; a level without a combo counter has no combo.
#pragma once

#include "platform/core/component.h"

namespace thumparo {

class Image;

// The heads-up display (InGame).
class LevelDisplay : public Component {
 public:
  static inline Ref<LevelDisplay> instance;

  bool powerUpFilled = false;  // the rainbow power-up runs: any colour joins
  Ref<Image> powerUpFill;      // the rainbow meter
  Ref<Image> partnerImg;       // the crowd's colour icon

  virtual void FightingStage() = 0;
  virtual void ReachedTheEnd() = 0;
  virtual void RaindowPowerUp() = 0;
  virtual void PlayerHealthHandler() = 0;
  virtual void BossHealthHandler() = 0;
};

// The panel switcher through which the run reports its outcome (UIManager).
class LevelOutcome : public Component {
 public:
  static inline Ref<LevelOutcome> instance;

  virtual void LevelCompleted() = 0;
  virtual void LevelFailed() = 0;

  // How the run ended, for watchers: 0 still running, -1 failed, 1 completed (the last call).
  int Outcome() const { return outcome; }

 protected:
  int outcome = 0;
};

// The crowd combo (ComboCounter): told of each member that joins and each that is missed.
class ComboTally : public Component {
 public:
  static inline Ref<ComboTally> instance;

  virtual void Joined() = 0;
  virtual void Missed() = 0;
};

}  // namespace thumparo
