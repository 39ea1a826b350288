// The multiplier ladder at the end of a level. For now it only publishes itself; the ladder's
// steps come with the ladder's own work.
#pragma once

#include "platform/core/component.h"

namespace thumparo {

class PointsGrade : public Component {
 public:
  static inline Ref<PointsGrade> instance;

  void OnCreate() override { instance = this; }
};

}  // namespace thumparo
