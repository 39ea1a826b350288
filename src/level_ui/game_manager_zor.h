// The level-flow component. For now it publishes itself and holds the overlay shown while the
// run is played (GamePlay_dilogue, shown by the heads-up display's tap to start); the dialogs
// around a run come with the level flow.
#pragma once

#include "platform/core/component.h"

namespace thumparo {

class Game_Manager_ZOR : public Component {
 public:
  static inline Ref<Game_Manager_ZOR> instance;

  Ref<SceneObject> GamePlay_dilogue;

  void OnCreate() override { instance = this; }
};

}  // namespace thumparo
