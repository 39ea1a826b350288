// The level-flow component. For now it only publishes itself; the dialogs around a run come
// with the level flow.
#pragma once

#include "platform/core/component.h"

namespace thumparo {

class Game_Manager_ZOR : public Component {
 public:
  static inline Ref<Game_Manager_ZOR> instance;

  void OnCreate() override { instance = this; }
};

}  // namespace thumparo
