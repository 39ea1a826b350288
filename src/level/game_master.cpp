/*
 * Gathers the level's shared references, copies the saved progress into plain fields and dresses
 * the scene in one randomly drawn set of sky, fog and water, all on the first frame. The drawn set
 * is kept, so Setting_Default_Skyboxs can bring it back without a new draw after ApplyEnvironment
 * has put on another.
 */
#include "level/game_master.h"

#include "foundation/game_essentials.h"
#include "foundation/saved_data.h"
#include "foundation/sound_haptic_manager.h"
#include "level/boss.h"
#include "level/camera_follow.h"
#include "level/finish.h"
#include "level/level_display.h"
#include "level/player_manager.h"
#include "level/points_grade.h"
#include "level/scene_lookup.h"
#include "level/water_handler.h"
#include "platform/core/engine.h"
#include "platform/render/particle_effect.h"
#include "platform/render/render_scene.h"
#include "platform/render/renderer.h"
#include "platform/ui/image.h"

namespace thumparo {

void GameMaster::OnCreate() {
  instance = this;
}

// The order matters: savedData must be set before GettingSavedData reads through it, and
// waterHandler filled before the environment step puts the texture on its entries.
void GameMaster::OnFirstFrame() {
  boss = Boss::instance;
  finish = Finish::instance;
  savedData = SavedData::instance;
  uiManager = LevelOutcome::instance;
  pointsGrade = PointsGrade::instance;
  cameraFollow = CameraFollow::instance;
  waterHandler.clear();
  for (WaterHandler* handler : GetEngine().FindObjectsOfType<WaterHandler>())
    waterHandler.emplace_back(handler);
  playerManager = PlayerManager::instance;
  gameEssentials = GameEssentials::instance;
  GettingSavedData();
  Setting_SkyBox_Fog_Water_Color();
}

// Takes a snapshot: later changes to the store do not reach these fields until this runs again.
void GameMaster::GettingSavedData() {
  lvlNumber = savedData->GetLevelNumber();
  MultXpower = savedData->GetMultXPower();
  kickPower = savedData->GetKickPower();
  totalDiamonds = savedData->GetTotalDiamonds();
  unlockKickPower = savedData->GetToUnlockKickPower();
  unlockMultXPower = savedData->GetToUnlockMultXPower();
}

void GameMaster::ApplyEnvironment(const MaterialRef& sky, const Color& fog,
                                  const TextureRef& water) {
  RenderScene& render = GetEngine().GetRender();
  render.SetSkyMaterial(sky);
  render.SetFogColor(fog);
  for (const auto& handler : waterHandler) handler->water->Material()->SetMainTexture(water);
}

void GameMaster::Setting_SkyBox_Fog_Water_Color() {
  // One index serves all three lists: a draw of 2 takes entry 2 of the skies, fogs and waters, so
  // their orders must agree.
  randomSkybox = GetRandom().Range(0, static_cast<int>(skyboxs.size()));
  // at() throws on a list shorter than the skies: the scene error stops the set-up here.
  defaultSkybox = skyboxs.at(static_cast<size_t>(randomSkybox));
  defaulFogColor = fogColors.at(static_cast<size_t>(randomSkybox));
  defaultWaterTex = waterTextures.at(static_cast<size_t>(randomSkybox));
  ApplyEnvironment(defaultSkybox, defaulFogColor, defaultWaterTex);
  // From index 3 on, the meter turns white together with the image on child 2 of its parent, so
  // the order of those children matters.
  if (randomSkybox > 2) {
    Image& meter = *LevelDisplay::instance->powerUpFill;
    meter.color = colors::kWhite;
    RequireComponent<Image>(ParentOf(meter.Object()).GetTransform().Child(2).Object()).color =
        colors::kWhite;
  }
}

void GameMaster::Setting_Default_Skyboxs() {
  ApplyEnvironment(defaultSkybox, defaulFogColor, defaultWaterTex);
}

// Relies on gameEssentials, which is taken on the first frame, so it must not be called earlier.
void GameMaster::ActivateConfetti() {
  leftSparyConfetti->Play();
  rightSparyConfetti->Play();
  gameEssentials->SHM->PlayConfettiBlastSound();
}

}  // namespace thumparo
