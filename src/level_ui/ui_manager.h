// The level's panel switcher: the single entry through which the level reports its outcome.
// LevelCompleted() and LevelFailed() hide the heads-up display and the opposite result panel and
// hand the outcome to the level flow (Game_Manager_ZOR), which shows the result dialog. Neither
// activates a panel: a panel comes alive when the dialog that holds it is first shown. Nothing
// stops both from running in one level. A missing scene reference is one error line and ends the
// operation there.
#pragma once

#include "platform/core/component.h"

namespace thumparo {

class InGame;

class UIManager : public Component {
 public:
  static inline Ref<UIManager> instance;
  static void DeclareOperations(Operations<UIManager>& ops);

  Ref<SceneObject> ingameObj;
  Ref<SceneObject> levelcompleteObj;
  Ref<SceneObject> levelfailObj;
  Ref<InGame> inGame;  // the InGame of ingameObj, taken on creation

  void OnCreate() override;
  void LevelCompleted();
  void LevelFailed();

  // How the run ended, for watchers: 0 still running, -1 failed, 1 completed (the last call).
  int Outcome() const { return outcome; }

 private:
  int outcome = 0;
};

}  // namespace thumparo
