// The engine: scene objects, the scene list, the frame loop and the services components use.
//
// One Step() is one frame, in this order:
//   advance time (frame time = delta x time scale, capped at 1/3 s; physics step 0.02 s)
//   -> platform events (advert kits) -> pointer and key latch
//   -> first-frame hooks of components not started yet
//   -> physics steps owed (OnPhysicsStep, world step, trigger begin/stay/end to both sides)
//   -> UI pointer events (button press/release/click) -> OnFrame
//   -> calls scheduled by name that are due -> timed sequences that are due -> tweens
//   -> OnLateFrame -> audio (real time) -> render hook (desktop) -> end-of-frame waits -> real-time
//   async tasks
//   -> deferred destroys -> pending scene load -> preferences flush.
// An exception thrown by a hook, a scheduled call or a sequence is caught, logged as one error
// line naming the component, and ends only that piece of work.
//
// Threads: an engine belongs to one thread at a time, its owner, and nothing in it is safe to call
// from two threads at once. The thread that constructs it owns it first; ownership passes only
// through a hand-off that synchronises (a std::future read with get() or wait(), a std::thread
// started or joined), after which the old owner touches neither the engine nor anything of its
// scenes. The window's run builds the engine and its first scene on a start-up worker while the
// window opens, takes it on the main thread with the worker's future, steps it there, and for a
// picture destroys it on a thread of its own while the window closes. Every hook, scheduled call,
// sequence and real-time continuation runs on the thread that calls Step(); the log sink and the
// preferences store run on whichever thread owns the engine at the time (the worker's lines while
// it builds). Current() and the components' static instances are shared by the whole process, so
// only one thread at a time may be building, stepping or destroying engines at all. Nothing checks
// this at run time: a call from the wrong thread is a data race (undefined behaviour). The tsan
// preset runs the hand-off under the thread sanitizer (tests/app/engine_handoff_test.cpp).
//
// Memory: a steady frame allocates nothing, its events included (trigger contacts, calls by name,
// sequences, tweens, trees switched off and on, sounds, button presses): each room and service
// keeps its lists and reuses their room. What does allocate is making things: objects and
// components, a renderer's first material of its own, a body Bullet builds anew, log lines.
//
// A scene load builds every object with creation hooks held back, then runs OnCreate/OnEnable
// object by object in creation order; first-frame hooks run in the next Step. Objects kept
// across loads (KeepAcrossLoads) survive; everything else is destroyed first.
//
// Engine is the public face over three rooms, each with its contract in its own header: the
// objects and their lifecycle (object_lifecycle.h), the scheduler (scheduler.h) and the scene
// list (scene_director.h). Engine itself keeps Step, the services and the failure reports. What
// only the engine's own parts call on the rooms is in engine_parts.h.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/object_lifecycle.h"
#include "platform/core/random.h"
#include "platform/core/scene_director.h"
#include "platform/core/scene_object.h"
#include "platform/core/scheduler.h"
#include "platform/core/time.h"
#include "platform/settings/settings.h"

namespace thumparo {

class AdNetworks;
class AudioSystem;
class PhysicsWorld;
class PlatformServices;
class KeyInput;
class PointerInput;
class PreferencesStore;
class RenderScene;
class TweenRunner;
class UiSystem;

struct EngineOptions {
  uint64_t seed = 1;
  std::string prefsPath;  // empty: preferences live in memory only
  Log::Sink logSink;      // attached before anything logs, so the store's start-up lines show
  SceneList scenes;
  Settings settings;
  int screenWidth = 1080;
  int screenHeight = 1920;
  // Nothing of this run is ever drawn (tests, bots, benches with no window): what only the eye
  // reads may be left out. An engine is drawn unless told.
  bool headless = false;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this run (the last one constructed and not yet destroyed), for the few static
  // facilities of the game (bridges, accessors) that have no component to ask.
  static Engine* Current();

  Time& GetTime() { return time_; }
  Log& GetLog() { return log_; }
  Random& GetRandom() { return random_; }
  PreferencesStore& GetPrefs() { return *prefs_; }
  const Settings& GetSettings() const { return settings_; }
  PhysicsWorld& GetPhysics() { return *physics_; }
  TweenRunner& GetTweens() { return *tweens_; }
  RenderScene& GetRender() { return *render_; }
  PointerInput& GetInput() { return *input_; }
  KeyInput& GetKeys() { return *keys_; }
  UiSystem& GetUi() { return *ui_; }
  AudioSystem& GetAudio() { return *audio_; }
  PlatformServices& GetPlatform() { return *platform_; }
  AdNetworks& GetAds() { return *ads_; }

  // True when nothing of this run is drawn: game code leaves out what only the eye sees (a gem's
  // turn, an idle figure's pose), never what a rule reads.
  bool Headless() const { return headless_; }

  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }
  void SetScreenSize(int width, int height);

  // --- Objects ---------------------------------------------------------------------------
  SceneObject& CreateObject(std::string name, Transform* parent = nullptr) {
    return objects_.CreateObject(std::move(name), parent);
  }
  // Destroys at the end of the frame (the object reads as alive until then).
  void Destroy(SceneObject& object) { objects_.Destroy(object); }
  void Destroy(Component& component) { objects_.Destroy(component); }
  // Destroys now: hooks run, handles read null at once; memory goes at the end of the frame.
  void DestroyImmediate(SceneObject& object) { objects_.DestroyNow(object); }
  // Marks a root object to survive scene loads (a child is lifted to the root first).
  void KeepAcrossLoads(SceneObject& object) { objects_.KeepAcrossLoads(object); }
  // Builds a copy from a template at a world pose, optionally under a parent (keeping the pose);
  // its creation hooks run once it is complete, if it is active.
  SceneObject& Instantiate(const ObjectTemplate& objectTemplate, const Vec3& position,
                           const Quat& rotation, Transform* parent = nullptr) {
    return objects_.Instantiate(objectTemplate, position, rotation, parent);
  }

  // Components of type T on every active object of the loaded scenes, in creation order.
  template <class T>
  std::vector<T*> FindObjectsOfType() const;
  // The same, appended to `found` (which keeps its room when reused).
  template <class T>
  void FindObjectsOfType(std::vector<T*>& found) const;
  template <class T>
  T* FindObjectOfType() const;
  // The first active object with this name.
  SceneObject* FindObject(std::string_view name) const { return objects_.FindObject(name); }
  // Every live object, active or not, in creation order.
  std::vector<SceneObject*> AllObjects() const { return objects_.AllObjects(); }
  // How many times an object's own active flag has changed (SetActive) since the engine began:
  // while it stands still, no ActiveSelf has changed, so a watcher need not look again.
  uint64_t ActiveSelfChanges() const { return objects_.ActiveSelfChanges(); }
  // Appends the objects whose own active flag changed since ActiveSelfChanges() stood at `since`,
  // oldest first, one entry a change (an entry may since have been destroyed, and its memory
  // taken by another object): a watcher looks at those alone. False, appending nothing, when
  // more than the last kActiveSelfChangesKept changes are asked for; the watcher then looks at
  // everything.
  bool ActiveSelfChangedSince(uint64_t since, std::vector<const SceneObject*>& changed) const {
    return objects_.ActiveSelfChangedSince(since, changed);
  }
  static constexpr size_t kActiveSelfChangesKept = ObjectLifecycle::kActiveSelfKept;
  // Moves whenever an object or a component is made or destroyed, or an object's activity or
  // parent changes: while it stands still, a search of the objects by type finds what it found.
  uint64_t ObjectsVersion() const { return objects_.Version() + Transform::ParentChanges(); }

  // While a BuildScope is open, creation hooks are held back; they run when the outermost scope
  // closes, object by object in creation order, for the objects that are then active.
  class BuildScope {
   public:
    explicit BuildScope(Engine& engine) : engine_(engine) { engine_.objects_.OpenBuildScope(); }
    ~BuildScope() { engine_.objects_.CloseBuildScope(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Engine& engine_;
  };

  // --- Scenes ----------------------------------------------------------------------------
  int SceneCount() const { return scenes_.Count(); }
  const SceneList& Scenes() const { return scenes_.Scenes(); }
  // The scene list in a few words ("\"MenuManger\", \"Start\", \"1\"", or its head and tail).
  std::string DescribeScenes() const { return scenes_.Describe(); }
  const std::string& ActiveSceneName() const { return scenes_.ActiveName(); }
  int ActiveSceneIndex() const { return scenes_.ActiveIndex(); }
  int SceneIndexOf(std::string_view name) const { return scenes_.IndexOf(name); }  // -1: missing
  int64_t SceneLoads() const { return scenes_.Loads(); }  // a scene loaded again counts anew
  // Loads at the end of the frame. An unknown name or index is an error line (false) and the
  // current scene stays.
  bool LoadScene(std::string_view name) { return scenes_.Request(name); }
  bool LoadScene(int buildIndex) { return scenes_.Request(buildIndex); }
  bool LoadSceneAsync(std::string_view name) { return scenes_.Request(name); }
  // Loads at once; only outside a Step (start-up, tests).
  bool LoadSceneNow(std::string_view name);
  bool LoadSceneNow(int buildIndex);

  // --- Loop --------------------------------------------------------------------------------
  void Step(double realDelta);
  void SetRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }

  // --- Failure reports, for the engine's facilities ----------------------------------------
  // Runs `work`, turning an exception into one error line "<what>: <message>".
  template <class F>
  void RunGuarded(std::string_view what, F&& work);
  // The same, with `what` made by `name()` only when there is a line to write.
  template <class Name, class F>
  void RunGuardedNamed(Name&& name, F&& work);
  void ReportFailure(std::string_view what, const std::exception_ptr& error);

 private:
  friend class EngineParts;

  void FinishLoadOutsideStep();

  Time time_;
  Log log_;
  Random random_;
  Settings settings_;
  std::unique_ptr<PreferencesStore> prefs_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<TweenRunner> tweens_;
  std::unique_ptr<RenderScene> render_;
  std::unique_ptr<PointerInput> input_;
  std::unique_ptr<KeyInput> keys_;
  std::unique_ptr<UiSystem> ui_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<PlatformServices> platform_;
  std::unique_ptr<AdNetworks> ads_;
  int screenWidth_;
  int screenHeight_;
  bool headless_;

  // The rooms; the lifecycle and the scene list use the scheduler, the scene list the lifecycle.
  Scheduler scheduler_;
  ObjectLifecycle objects_;
  SceneDirector scenes_;

  double physicsAccumulator_ = 0;
  std::function<void()> renderHook_;
  bool inStep_ = false;
  Engine* previous_ = nullptr;
};

template <class T>
std::vector<T*> Engine::FindObjectsOfType() const {
  std::vector<T*> found;
  FindObjectsOfType(found);
  return found;
}

template <class T>
void Engine::FindObjectsOfType(std::vector<T*>& found) const {
  for (const auto& object : objects_.Slots()) {
    if (!object || !object->IsAlive() || !object->ActiveInHierarchy()) continue;
    for (const auto& component : object->Components())
      if (T* match = Component::As<T>(component.get()); match && match->IsAlive())
        found.push_back(match);
  }
}

template <class T>
T* Engine::FindObjectOfType() const {
  for (const auto& object : objects_.Slots()) {
    if (!object || !object->IsAlive() || !object->ActiveInHierarchy()) continue;
    if (T* match = object->GetComponent<T>()) return match;
  }
  return nullptr;
}

template <class F>
void Engine::RunGuarded(std::string_view what, F&& work) {
  try {
    work();
  } catch (...) {
    ReportFailure(what, std::current_exception());
  }
}

template <class Name, class F>
void Engine::RunGuardedNamed(Name&& name, F&& work) {
  try {
    work();
  } catch (...) {
    ReportFailure(name(), std::current_exception());
  }
}

}  // namespace thumparo
