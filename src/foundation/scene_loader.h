// The scene loader: the name, build index and count of the scenes, and loading a scene by name
// (at the end of the frame; the essentials holder survives). A name missing from the scene list
// is the engine's error line, and the current scene stays. LoadScene can be bound to a button
// with the scene's name as its argument.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace thumparo {

class SceneLoader : public Component {
 public:
  static inline Ref<SceneLoader> instance;
  static void DeclareOperations(Operations<SceneLoader>& ops);

  void OnCreate() override;

  int GetTotalScenesInBuildSettings() const;
  int GetCurrentSceneByBuildIndex() const;
  std::string GetCurrentSceneByName() const;
  void LoadScene(std::string SceneName);
};

}  // namespace thumparo
