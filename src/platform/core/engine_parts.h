// The engine's inner interface: what its own parts (components, scene objects, sequences, the
// physics world, the object lifecycle) tell the engine's rooms directly, narrower than Engine's
// public face and out of game code's reach. Game code never includes this header; it calls
// Engine, SceneObject and Component.
//
// It names the engine only by a forward declaration, so a room that reaches the engine through
// it does not include engine.h, which holds the rooms themselves.
#pragma once

#include <exception>
#include <string_view>

namespace thumparo {

class Engine;
class Log;
class ObjectLifecycle;
class Scheduler;

class EngineParts {
 public:
  // Creation, activation, enabling and trigger delivery.
  static ObjectLifecycle& ObjectsOf(Engine& engine);
  // Calls by name, timed sequences and real-time waits.
  static Scheduler& SchedulerOf(Engine& engine);
  // The engine's log, and its report of a failed hook: one error line "<what>: <message>".
  static Log& LogOf(Engine& engine);
  static void ReportFailure(Engine& engine, std::string_view what, const std::exception_ptr& error);
};

}  // namespace thumparo
