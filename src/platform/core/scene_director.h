// The scene list and scene loading.
//
// The list is fixed when the engine is made; a scene is found by its name (exactly, case
// included) or by its build index. A load asked for takes effect at the end of the frame (the
// engine's LoadSceneNow, outside a frame, at once); the last one asked for wins. Loading destroys
// every root object not kept across loads (their hooks run and their calls by name are dropped),
// resets the sky and fog, and builds the new scene inside a build scope, so its creation hooks
// run once every object exists.
//
// Bad input: an unknown name or index is one error line naming what was asked for and what the
// list holds (a long list in short: its first and last few names and its size); nothing is
// loaded and the current scene stays. A scene whose build throws is one error line; what it had
// built stays.
//
// A scene may need something read before it can be built at all (a level's file): its `prepare`
// runs when the load is carried out, before anything of the current scene goes. What it throws
// is not caught: it leaves the load (and Engine::Step or LoadSceneNow) with the current scene
// untouched, and the runner stops the program with its one line, before anything of the scene
// plays.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace thumparo {

class Engine;
class ObjectLifecycle;
class Scheduler;

struct SceneEntry {
  std::string name;
  std::function<void(Engine&)> build;
  std::function<void()> prepare;  // may be empty
};
using SceneList = std::vector<SceneEntry>;

class SceneDirector {
 public:
  SceneDirector(Engine& engine, SceneList scenes, ObjectLifecycle& objects, Scheduler& scheduler);
  SceneDirector(const SceneDirector&) = delete;
  SceneDirector& operator=(const SceneDirector&) = delete;

  int Count() const { return static_cast<int>(scenes_.size()); }
  const SceneList& Scenes() const { return scenes_; }
  const std::string& ActiveName() const { return activeName_; }
  int ActiveIndex() const { return activeIndex_; }
  int IndexOf(std::string_view name) const;  // -1 when missing
  // Scenes loaded so far, a scene loaded again included: a change of it is a load.
  int64_t Loads() const { return loads_; }

  // Asks for a load at the end of the frame; false, with an error line, for a scene not listed.
  bool Request(std::string_view name);
  bool Request(int buildIndex);
  // Loads the scene asked for, if any.
  void RunPendingLoad();

  // The list for an error line: every name, or, past a dozen, the first and last few and the
  // count ("14 scenes: "MenuManger", "Start", "1", "2", …, "10", "11", "12"").
  std::string Describe() const;

 private:
  Engine& engine_;
  ObjectLifecycle& objects_;
  Scheduler& scheduler_;
  SceneList scenes_;
  std::string activeName_;
  int activeIndex_ = -1;
  int pendingIndex_ = -1;
  int64_t loads_ = 0;
};

}  // namespace thumparo
