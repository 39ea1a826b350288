#include "level_ui/ui_manager.h"

#include "level_ui/in_game.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace thumparo {

void UIManager::DeclareOperations(Operations<UIManager>& ops) {
  ops.Add("LevelFailed", &UIManager::LevelFailed);
  ops.Add("LevelCompleted", &UIManager::LevelCompleted);
}

void UIManager::OnCreate() {
  instance = this;
}

void UIManager::LevelFailed() {
  outcome = -1;
  if (inGamePanel) inGamePanel->SetActive(false);
  GetLog().Info("level failed");
}

void UIManager::LevelCompleted() {
  outcome = 1;
  if (inGamePanel) inGamePanel->SetActive(false);
  GetLog().Info("level completed");
}

}  // namespace thumparo
