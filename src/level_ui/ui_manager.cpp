/*
 * Publishes one object through two handles, as UIManager and as its base LevelOutcome, so either
 * static reaches the same two outcome methods, which record 1 for a win or -1 for a loss before
 * touching any panel.
 */
#include "level_ui/ui_manager.h"

#include "level/scene_lookup.h"
#include "level_ui/in_game.h"
#include "level_ui/level_flow.h"
#include "platform/core/scene_object.h"

namespace thumparo {

void UIManager::DeclareOperations(Operations<UIManager>& ops) {
  ops.Add("LevelFailed", &UIManager::LevelFailed);
  ops.Add("LevelCompleted", &UIManager::LevelCompleted);
}

void UIManager::OnCreate() {
  instance = this;
  LevelOutcome::instance = this;
  inGame = RequireComponent<InGame>(*ingameObj);
}

void UIManager::LevelCompleted() {
  outcome = 1;
  ingameObj->SetActive(false);
  levelfailObj->SetActive(false);
  Game_Manager_ZOR::instance->Level_Complete();
}

void UIManager::LevelFailed() {
  outcome = -1;
  ingameObj->SetActive(false);
  Game_Manager_ZOR::instance->Level_Faile();
  levelcompleteObj->SetActive(false);
}

}  // namespace thumparo
