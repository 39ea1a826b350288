#include "level/enemy.h"

#include "platform/core/scene_object.h"
#include "platform/render/skinned_renderer.h"

namespace thumparo {

void Enemy::OnCreate() {
  skmr = GetComponentInChildren<SkinnedRenderer>();
  // Read the assigned material, so a crowd of members keeps sharing one colour asset.
  const MaterialRef& material = skmr->SharedMaterial() ? skmr->SharedMaterial() : skmr->Material();
  myColor = material->Color();
}

void Enemy::Deactivate() {
  Object().SetActive(false);
}

}  // namespace thumparo
