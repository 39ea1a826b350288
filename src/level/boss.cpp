#include "level/boss.h"

#include "level/camera_follow.h"
#include "level/game_master.h"
#include "level/player_manager.h"
#include "platform/core/transform.h"

namespace thumparo {

void Boss::OnCreate() {
  instance = this;
  mySize = GetTransform().LocalScale();
  myHealth = glm::length(mySize) * mulRate;
}

void Boss::OnFirstFrame() {
  gm = GameMaster::instance;
  myActionState = ActionState::None;
}

void Boss::SettingBossPositionByPlayerPosition() {
  PlayerManager& player = *gm->playerManager;
  if (player.GetTransform().LocalScale().x > 1.4f) return;
  Transform& transform = GetTransform();
  transform.SetPosition(transform.Position() - Vec3(0, 0, 1));
  gm->cameraFollow->stationaryObj->SetEulerAngles(Vec3(15, -73, 0));
  player.damageRate = 0.5f;
}

}  // namespace thumparo
