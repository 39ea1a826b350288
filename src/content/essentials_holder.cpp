#include "content/essentials_holder.h"

#include "foundation/game_essentials.h"
#include "foundation/saved_data.h"
#include "foundation/scene_loader.h"
#include "platform/core/engine.h"

namespace thumparo {

SceneObject& BuildEssentialsHolder(Engine& engine) {
  SceneObject& holder = engine.CreateObject("GameEssentials");
  auto& essentials = holder.AddComponent<GameEssentials>();
  SceneObject& saved = engine.CreateObject("SavedData", &holder.GetTransform());
  essentials.sd = saved.AddComponent<SavedData>();
  SceneObject& loader = engine.CreateObject("SceneLoader", &holder.GetTransform());
  essentials.SL = loader.AddComponent<SceneLoader>();
  return holder;
}

}  // namespace thumparo
