#include "app/bot/level_survey.h"

#include <algorithm>

#include "level/bricks.h"
#include "level/button_gate_press.h"
#include "level/color_point.h"
#include "level/diamond.h"
#include "level/enemy.h"
#include "level/game_master.h"
#include "platform/core/engine.h"
#include "platform/physics/mesh_collider.h"

namespace thumparo {

Bounds WorldBounds(const Collider& collider) {
  const ColliderShape shape = collider.Shape();
  const Transform& transform = collider.GetTransform();
  const Vec3 center = collider.center;
  Bounds bounds{Vec3(1e9f), Vec3(-1e9f)};
  const auto take = [&](const Vec3& point) {
    const Vec3 world = transform.TransformPoint(point + center);
    bounds.min = glm::min(bounds.min, world);
    bounds.max = glm::max(bounds.max, world);
  };
  if (shape.kind == ColliderShape::Kind::Mesh && shape.mesh) {
    for (const Vec3& point : shape.mesh->vertices) take(point);
    return bounds;
  }
  Vec3 half = shape.size / 2.0f;
  if (shape.kind == ColliderShape::Kind::Sphere) half = Vec3(shape.radius);
  if (shape.kind == ColliderShape::Kind::Capsule) {
    half = Vec3(shape.radius);
    half[shape.axis] = std::max(shape.radius, shape.height / 2);
  }
  for (const float x : {-half.x, half.x})
    for (const float y : {-half.y, half.y})
      for (const float z : {-half.z, half.z}) take(Vec3(x, y, z));
  return bounds;
}

LevelSurvey LevelSurvey::Of(Engine& engine) {
  LevelSurvey survey;
  survey.master = GameMaster::instance;
  if (!survey.master) return survey;
  // One walk over the scene, each list in the order a search by its type would give.
  const auto live = [](auto* component) { return component && component->IsAlive(); };
  for (SceneObject* object : engine.AllObjects()) {
    if (!object->ActiveInHierarchy()) continue;
    for (const auto& owned : object->Components()) {
      Component* component = owned.get();
      if (auto* member = Component::As<Enemy>(component); live(member))
        survey.members.emplace_back(member);
      if (auto* gate = Component::As<ColorPoint>(component); live(gate)) {
        survey.gates.emplace_back(gate);
        survey.gateColliders.emplace_back(gate->GetComponent<Collider>());
      }
      if (auto* diamond = Component::As<Diamond>(component); live(diamond))
        survey.diamonds.emplace_back(diamond);
      if (auto* wall = Component::As<Bricks>(component); live(wall))
        survey.walls.emplace_back(wall);
      if (auto* button = Component::As<D_Button>(component); live(button))
        survey.buttons.emplace_back(button);
      auto* collider = Component::As<Collider>(component);
      if (!live(collider) || !collider->isTrigger) continue;
      if (object->CompareTag("Obstacles")) survey.obstacles.emplace_back(collider);
      if (object->CompareTag("Lava")) survey.lava.emplace_back(collider);
      if (object->CompareTag("StopPoint")) survey.stopPoint = collider;
      if (object->CompareTag("Finish")) survey.finish = collider;
    }
  }
  return survey;
}

}  // namespace thumparo
