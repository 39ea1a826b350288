// The level's panel switcher: the single entry through which the level reports its outcome.
// LevelCompleted() and LevelFailed() hide the heads-up display and the opposite result panel and
// hand the outcome to the level flow (Game_Manager_ZOR), which shows the result dialog. Neither
// activates a panel: a panel comes alive when the dialog that holds it is first shown. Nothing
// stops both from running in one level. A missing scene reference is one error line and ends the
// operation there.
#pragma once

#include "level/level_display.h"

namespace thumparo {

class InGame;

class UIManager : public LevelOutcome {
 public:
  static inline Ref<UIManager> instance;
  static void DeclareOperations(Operations<UIManager>& ops);

  Ref<SceneObject> ingameObj;
  Ref<SceneObject> levelcompleteObj;
  Ref<SceneObject> levelfailObj;
  Ref<InGame> inGame;  // the InGame of ingameObj, taken on creation

  void OnCreate() override;
  void LevelCompleted() override;
  void LevelFailed() override;
};

}  // namespace thumparo
