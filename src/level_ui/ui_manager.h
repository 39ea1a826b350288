// The level's panel switcher. For now it holds the heads-up display (inGame, the InGame of
// ingameObj, taken on creation) and ends the run: a failed or completed level hides the
// heads-up display and records the outcome; the result panels and dialogs come with the level
// flow.
#pragma once

#include "platform/core/component.h"

namespace thumparo {

class InGame;

class UIManager : public Component {
 public:
  static inline Ref<UIManager> instance;
  static void DeclareOperations(Operations<UIManager>& ops);

  Ref<InGame> inGame;
  Ref<SceneObject> ingameObj;

  void OnCreate() override;
  void LevelFailed();
  void LevelCompleted();

  // How the run ended: 0 still running, -1 failed, 1 completed.
  int Outcome() const { return outcome; }

 private:
  int outcome = 0;
};

}  // namespace thumparo
