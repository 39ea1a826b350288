// The engine's inner interface: what its own parts (components, scene objects, sequences, the
// physics world) tell the engine's rooms directly, narrower than Engine's public face and out of
// game code's reach. Game code never includes this header; it calls Engine, SceneObject and
// Component.
#pragma once

#include "platform/core/engine.h"

namespace thumparo {

class EngineParts {
 public:
  // Creation, activation, enabling and trigger delivery.
  static ObjectLifecycle& ObjectsOf(Engine& engine) { return engine.objects_; }
  // Calls by name, timed sequences and real-time waits.
  static Scheduler& SchedulerOf(Engine& engine) { return engine.scheduler_; }
};

}  // namespace thumparo
