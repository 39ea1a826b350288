// The markers at the end of the track; the player walks to lastEndPoint before the fight.
#pragma once

#include "platform/core/component.h"

namespace thumparo {

class Finish : public Component {
 public:
  static inline Ref<Finish> instance;

  Ref<SceneObject> firstEndPoint;
  Ref<SceneObject> lastEndPoint;

  void OnCreate() override;
};

}  // namespace thumparo
