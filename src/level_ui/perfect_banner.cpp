/*
 * Starts the banner's pop-in once a win is reported, provided the player has reached the maximum
 * on all three axes.
 */
#include "level_ui/perfect_banner.h"

#include "level/player_manager.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_runner.h"
#include "platform/ui/text.h"

namespace thumparo {

namespace {

constexpr float kStartScale = 0.2f;
constexpr float kPopSeconds = 0.6f;

bool AtFullSize(const PlayerManager& player) {
  const Vec3& size = player.mySize;
  const Vec3 full = player.MaxSize();
  return size.x >= full.x && size.y >= full.y && size.z >= full.z;
}

}  // namespace

void PerfectBanner::OnCreate() {
  instance = this;
}

void PerfectBanner::LevelWon() {
  // One axis short of MaxSize() is enough to return here; exceeding the maximum still counts as
  // full.
  if (!AtFullSize(*PlayerManager::instance)) return;
  SceneObject& object = perfectTxt->Object();
  object.SetActive(true);
  if (fightTitle) fightTitle->SetActive(false);
  Transform& transform = object.GetTransform();
  // Set before the tween starts, so the banner grows from 0.2 to 1 over 0.6 s.
  transform.SetLocalScale(Vec3(kStartScale));
  GetEngine().GetTweens().Scale(transform, Vec3(1), kPopSeconds).SetEase(Ease::OutElastic);
}

}  // namespace thumparo
