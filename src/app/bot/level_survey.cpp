/*
 * Takes a one-time inventory of the running level by walking the scene's objects once and sorting
 * their live components into typed lists of handles. The end triggers are told apart by tag, not
 * by type. Without a game master the walk is skipped and the survey stays empty.
 */
#include "app/bot/level_survey.h"

#include <algorithm>

#include "foundation/tags.h"
#include "level/bricks.h"
#include "level/button_gate_press.h"
#include "level/color_point.h"
#include "level/enemy.h"
#include "level/game_master.h"
#include "platform/core/engine.h"
#include "platform/physics/mesh_collider.h"

namespace thumparo {

LevelSurvey LevelSurvey::Of(Engine& engine) {
  LevelSurvey survey;
  survey.master = GameMaster::instance;
  if (!survey.master) return survey;
  // One walk over the scene, each list in the order a search by its type would give.
  const auto live = [](auto* component) { return component && component->IsAlive(); };
  for (SceneObject* object : engine.AllObjects()) {
    // Pieces already inactive at this moment are left out for good, since the lists are not
    // refreshed later.
    if (!object->ActiveInHierarchy()) continue;
    for (const auto& owned : object->Components()) {
      Component* component = owned.get();
      if (auto* member = Component::As<Enemy>(component); live(member))
        survey.members.emplace_back(member);
      // Both lists grow together, so index i names the same gate in each.
      if (auto* gate = Component::As<ColorPoint>(component); live(gate)) {
        survey.gates.emplace_back(gate);
        survey.gateColliders.emplace_back(gate->GetComponent<Collider>());
      }
      if (auto* wall = Component::As<Bricks>(component); live(wall))
        survey.walls.emplace_back(wall);
      if (auto* button = Component::As<D_Button>(component); live(button))
        survey.buttons.emplace_back(button);
      auto* collider = Component::As<Collider>(component);
      if (!live(collider) || !collider->isTrigger) continue;
      // If several triggers carry the tag, the last one walked is kept.
      if (object->CompareTag(tags::kStopPoint)) survey.stopPoint = collider;
      if (object->CompareTag(tags::kFinish)) survey.finish = collider;
    }
  }
  return survey;
}

}  // namespace thumparo
