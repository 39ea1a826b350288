#include "level_ui/ui_manager.h"

#include "level/scene_lookup.h"
#include "level_ui/in_game.h"
#include "platform/core/scene_object.h"

namespace thumparo {

void UIManager::DeclareOperations(Operations<UIManager>& ops) {
  ops.Add("LevelFailed", &UIManager::LevelFailed);
  ops.Add("LevelCompleted", &UIManager::LevelCompleted);
}

void UIManager::OnCreate() {
  instance = this;
  inGame = RequireComponent<InGame>(*ingameObj);
}

void UIManager::LevelFailed() {
  outcome = -1;
  if (ingameObj) ingameObj->SetActive(false);
}

void UIManager::LevelCompleted() {
  outcome = 1;
  if (ingameObj) ingameObj->SetActive(false);
}

}  // namespace thumparo
