/*
 * Gathers the objects of the running level into one LevelSurvey and measures colliders as
 * world-space boxes. Of makes one pass per component type and sorts trigger colliders by their
 * tags. WorldBounds works on its own, from a collider's shape and transform.
 */
#include "app/level_survey.h"

#include <algorithm>

#include "level/bricks.h"
#include "level/color_point.h"
#include "level/d_button.h"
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
  // The box starts inside out, so the first point taken sets both corners.
  Bounds bounds{Vec3(1e9f), Vec3(-1e9f)};
  const auto take = [&](const Vec3& point) {
    // The collider's centre is added before the transform, so it turns and scales with the object.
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
    // A capsule's height includes its caps: radius 0.5 and height 2 reach 1 along the axis. One
    // shorter than its own width still reaches its radius.
    half[shape.axis] = std::max(shape.radius, shape.height / 2);
  }
  // All eight corners are needed, because under a rotation any of them can become the outermost.
  for (const float x : {-half.x, half.x})
    for (const float y : {-half.y, half.y})
      for (const float z : {-half.z, half.z}) take(Vec3(x, y, z));
  return bounds;
}

LevelSurvey LevelSurvey::Of(Engine& engine) {
  LevelSurvey survey;
  survey.master = GameMaster::instance;
  // Without a GameMaster the survey stays empty, so callers must check master first.
  if (!survey.master) return survey;
  for (Enemy* member : engine.FindObjectsOfType<Enemy>()) survey.members.emplace_back(member);
  for (ColorPoint* gate : engine.FindObjectsOfType<ColorPoint>()) {
    survey.gates.emplace_back(gate);
    // Added in step with gates, so the same index finds a gate and its collider.
    survey.gateColliders.emplace_back(gate->GetComponent<Collider>());
  }
  for (Diamond* diamond : engine.FindObjectsOfType<Diamond>())
    survey.diamonds.emplace_back(diamond);
  for (Bricks* wall : engine.FindObjectsOfType<Bricks>()) survey.walls.emplace_back(wall);
  for (D_Button* button : engine.FindObjectsOfType<D_Button>()) survey.buttons.emplace_back(button);
  for (Collider* collider : engine.FindObjectsOfType<Collider>()) {
    const SceneObject& object = collider->Object();
    if (!collider->isTrigger) continue;
    if (object.CompareTag("Obstacles")) survey.obstacles.emplace_back(collider);
    if (object.CompareTag("Lava")) survey.lava.emplace_back(collider);
    // A single slot: with several such triggers, the last one found is kept.
    if (object.CompareTag("StopPoint")) survey.stopPoint = collider;
    if (object.CompareTag("Finish")) survey.finish = collider;
  }
  return survey;
}

}  // namespace thumparo
