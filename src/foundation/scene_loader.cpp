/*
 * Passes scene queries and load requests straight to the engine, and keeps no state beyond
 * `instance`. Each new loader takes `instance` over in OnCreate(), so code that goes through it
 * needs a loader to have been created first.
 */
#include "foundation/scene_loader.h"

#include "platform/core/engine.h"

namespace thumparo {

void SceneLoader::DeclareOperations(Operations<SceneLoader>& ops) {
  ops.Add("LoadScene", &SceneLoader::LoadScene);
}

void SceneLoader::OnCreate() {
  instance = this;
}

int SceneLoader::GetTotalScenesInBuildSettings() const {
  return GetEngine().SceneCount();
}

int SceneLoader::GetCurrentSceneByBuildIndex() const {
  return GetEngine().ActiveSceneIndex();
}

std::string SceneLoader::GetCurrentSceneByName() const {
  return GetEngine().ActiveSceneName();
}

void SceneLoader::LoadScene(std::string SceneName) {
  GetEngine().LoadScene(SceneName);
}

}  // namespace thumparo
