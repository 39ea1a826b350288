/*
 * Sets up the failed-level panel as it is created, with the picture chosen before the entrance
 * sequence starts to move it, and reloads the level on retry unless the level flow is already
 * leaving.
 */
#include "level_ui/level_failed.h"

#include "foundation/scene_loader.h"
#include "foundation/sound_haptic_manager.h"
#include "level_ui/level_flow.h"
#include "level_ui/panel_entrance.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"

namespace thumparo {

namespace {
constexpr float kSmileySeconds = 0.35f;
}  // namespace

void LevelFailed::DeclareOperations(Operations<LevelFailed>& ops) {
  ops.Add("Retry", &LevelFailed::Retry);
  ops.AddSequence("StartingAnimations", &LevelFailed::StartingAnimations);
}

void LevelFailed::OnCreate() {
  instance = this;
  // The list must hold at least one sprite: at() throws on an empty one, and then neither the
  // sound nor the entrance starts.
  simlyImg->sprite = smilies.at(static_cast<size_t>(GetRandom().Range(0, int(smilies.size()))));
  SoundHapticManager::instance->PlayLevelFailSound();
  StartSequence(StartingAnimations());
}

Sequence LevelFailed::StartingAnimations() {
  return PanelEntrance(youloose, simlyImg, retry, kSmileySeconds);
}

void LevelFailed::Retry() {
  // Pressed together with the flow's retry button, the flow's wait holds.
  if (FlowIsLeaving()) return;
  SceneLoader& loader = *SceneLoader::instance;
  // The name comes from the running scene, so the same level loads again.
  loader.LoadScene(loader.GetCurrentSceneByName());
}

}  // namespace thumparo
