// The scene objects and their lifecycle: creation, activation, destruction, the per-hook lists
// the frame runs and the delivery of trigger contacts.
//
// Ownership: every SceneObject lives here, in creation order, until the end of the frame it was
// destroyed in; a component destroyed on its own waits here until then too. So a hook that
// destroys its own object can finish, while every handle to it reads null at once.
//
// Creation: outside a build scope, a component added to an active object is created (OnCreate,
// then OnEnable when enabled) at once. Inside a scope the hooks are held back; when the outermost
// scope closes, each object built or activated in it is activated in turn, in creation order.
// OnFirstFrame runs at the start of the component's first frame, after every creation of the
// frame before.
//
// Destruction: a destroyed tree first leaves the hook lists (OnDisable, parent before child),
// then runs OnDestroy for each component that was created, then reads as destroyed; its timed
// sequences end.
//
// Hook lists: the components waiting for their first frame, and one list per per-frame hook,
// each in the order the components joined. A component stands on them while active and enabled,
// and only on the lists of hooks its class overrides. Joining and leaving cost the same however
// many objects there are.
//
// Failures: an exception from a hook is one error line "<Component>.<hook>: <message>"; that hook
// ends there and everything else goes on.
//
// Memory: once its lists have grown to a scene's size, activating, deactivating and destroying
// trees, running the hook lists and delivering trigger contacts allocate nothing (the objects
// and components themselves come and go with the heap).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/hook_list.h"
#include "platform/core/scene_object.h"

namespace thumparo {

class Collider;
class Engine;
class Scheduler;
// A scene-set template: a factory that builds a fresh subtree and returns its root.
struct ObjectTemplate {
  std::function<SceneObject&(Engine&)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

enum class TriggerPhase { Begin, Stay, End };

class ObjectLifecycle {
 public:
  ObjectLifecycle(Engine& engine, Scheduler& scheduler);
  ~ObjectLifecycle();
  ObjectLifecycle(const ObjectLifecycle&) = delete;
  ObjectLifecycle& operator=(const ObjectLifecycle&) = delete;

  // --- Objects ---------------------------------------------------------------------------
  SceneObject& CreateObject(std::string name, Transform* parent);
  SceneObject& Instantiate(const ObjectTemplate& objectTemplate, const Vec3& position,
                           const Quat& rotation, Transform* parent);
  // At the end of the frame.
  void Destroy(SceneObject& object);
  void Destroy(Component& component);
  // Now: hooks run, handles read null; the memory goes when FreeDestroyed runs.
  void DestroyNow(SceneObject& object);
  // Every root object, or every one not kept across loads.
  void DestroyRoots(bool sparingKept);
  void KeepAcrossLoads(SceneObject& object);

  // Every slot in creation order, destroyed objects waiting to be freed included.
  const std::vector<std::unique_ptr<SceneObject>>& Slots() const { return objects_; }
  std::vector<SceneObject*> AllObjects() const;
  SceneObject* FindObject(std::string_view name) const;

  // --- Build scopes ----------------------------------------------------------------------
  void OpenBuildScope() { ++buildDepth_; }
  void CloseBuildScope();
  bool Building() const { return buildDepth_ > 0; }

  // --- What scene objects and components report ------------------------------------------
  void OnComponentAttached(SceneObject& object, Component& component);
  // An object whose activity changed inside a build scope, activated when the scope closes.
  void NoteBuilt(SceneObject& object);
  void ActivateTree(SceneObject& root);
  void DeactivateTree(SceneObject& root);
  void SetComponentEnabled(Component& component, bool enabled);
  // Counts every SetActive that changed an object's own flag, and keeps the last objects it
  // changed.
  void NoteActiveSelfChanged(const SceneObject& object) {
    lastActiveSelfChanged_[activeSelfChanges_ % kActiveSelfKept] = &object;
    ++activeSelfChanges_;
  }
  uint64_t ActiveSelfChanges() const { return activeSelfChanges_; }
  // Appends the objects whose own flag changed since the count stood at `since`, oldest first
  // (an object once per change; it may have been destroyed since). False, appending nothing, when
  // more changed than are kept.
  bool ActiveSelfChangedSince(uint64_t since, std::vector<const SceneObject*>& changed) const;
  static constexpr size_t kActiveSelfKept = 256;
  // Moves whenever an object or a component is made, destroyed or freed, or an object's own
  // active flag changes.
  uint64_t Version() const { return structureChanges_ + activeSelfChanges_; }

  // Trigger contacts found by the physics world, delivered to every enabled component of
  // `receiver` that has trigger hooks, in the order of its components.
  void DeliverTrigger(SceneObject& receiver, TriggerPhase phase, Collider& other);

  // --- The frame's passes ----------------------------------------------------------------
  void RunFirstFrameHooks();
  void RunPhysicsStepHooks() {
    RunHookList<&Component::OnPhysicsStep>(physicsList_, "OnPhysicsStep");
  }
  void RunFrameHooks() { RunHookList<&Component::OnFrame>(frameList_, "OnFrame"); }
  void RunLateFrameHooks() { RunHookList<&Component::OnLateFrame>(lateFrameList_, "OnLateFrame"); }
  void RunDeferredDestroys();
  void CompactLists();
  // Frees the memory of what was destroyed (the end of the frame).
  void FreeDestroyed();
  // Room on the hook lists for the components a scene just built and a few more, and for a walk
  // of any of its trees, so what starts later in a running level (an effect switched on in the
  // fight) joins without allocating.
  void KeepRoomAfterLoad();
  // Frees every object; the engine is going.
  void FreeAll();

 private:
  template <class F>
  void GuardHook(Component& component, const char* hook, F&& work) {
    try {
      work();
    } catch (...) {
      ReportHookFailure(component, hook);
    }
  }
  void ReportHookFailure(const Component& component, const char* hook);

  void CreateComponent(Component& component);
  void EnterActive(Component& component);
  void AddToLists(Component& component);
  void LeaveActive(Component& component);
  void DestroyComponentNow(Component& component);
  class WalkStretch;
  // Appends `root` and everything below it, depth first, to `walk_`.
  void CollectTree(SceneObject& root);
  // The hook is a template argument: known at compile time, its call is a plain virtual call.
  template <void (Component::*Hook)()>
  void RunHookList(HookList& list, const char* hookName);

  Engine& engine_;
  Scheduler& scheduler_;

  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Ref<SceneObject>> pendingDestroy_;
  std::vector<Ref<Component>> pendingComponentDestroy_;
  std::vector<Ref<SceneObject>> destroying_;
  std::vector<Ref<Component>> destroyingComponents_;
  std::vector<Ref<SceneObject>> walk_;                 // the objects of the tree walks under way
  std::vector<std::unique_ptr<Component>> destroyed_;  // components destroyed on their own
  std::vector<Ref<SceneObject>> builtInScope_;
  int buildDepth_ = 0;
  uint64_t activeSelfChanges_ = 0;
  std::array<const SceneObject*, kActiveSelfKept> lastActiveSelfChanged_{};
  uint64_t structureChanges_ = 0;
  bool objectsDestroyed_ = false;  // some slot of objects_ waits to be freed

  HookList firstFrameList_{HookListId::FirstFrame};
  HookList physicsList_{HookListId::PhysicsStep};
  HookList frameList_{HookListId::Frame};
  HookList lateFrameList_{HookListId::LateFrame};
};

}  // namespace thumparo
