// Components: the game's behaviour, attached to scene objects.
//
// A component overrides only the hooks it needs; hooks must be public so the engine can see at
// compile time which ones a class overrides and keep it off the lists of the others (a component
// without a per-frame hook costs nothing per frame). Hook order and timing:
//   OnCreate      once, when the object is first active in a loaded scene (never for an object
//                 that stays inactive); during a scene build, only after every object is built
//   OnEnable / OnDisable   when the component becomes active-and-enabled / stops being so
//   OnFirstFrame  once, at the start of the component's first frame
//   OnPhysicsStep every physics step; OnFrame every frame; OnLateFrame after all other frame work
//   OnTriggerBegin / Stay / End   trigger contacts, after each physics step
//   OnDestroy     when destroyed, if OnCreate ran
// A component registers what it publishes elsewhere (physics, render lists) in OnCreate/OnEnable
// and withdraws it in OnDisable/OnDestroy.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/core/operations.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace thumparo {

class Collider;
class Engine;
class Log;
class PreferencesStore;
class Random;
class SceneObject;
class Transform;
struct Time;

enum HookBit : uint32_t {
  kHookPhysicsStep = 1u << 0,
  kHookFrame = 1u << 1,
  kHookLateFrame = 1u << 2,
  kHookTriggerBegin = 1u << 3,
  kHookFirstFrame = 1u << 4,
  kHookTriggerStay = 1u << 5,
  kHookTriggerEnd = 1u << 6,
};

// Its address stands for the class T: every component knows the exact class it was made as.
template <class T>
inline constexpr char kComponentType = 0;

class Component : public EngineObject {
 public:
  Component() = default;
  ~Component() override = default;

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnFirstFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnTriggerBegin(Collider& other) { (void)other; }
  virtual void OnTriggerStay(Collider& other) { (void)other; }
  virtual void OnTriggerEnd(Collider& other) { (void)other; }
  virtual void OnDestroy() {}

  SceneObject& Object() const { return *object_; }
  Transform& GetTransform() const;
  Engine& GetEngine() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, created, and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  // Calls the operation `name` of this component's class after `delaySeconds` of game time.
  // Cancelled if the component is destroyed first. An unknown name logs an error line.
  void Invoke(std::string_view name, float delaySeconds);
  void CancelInvokes();
  // Starts a timed sequence; by name looks it up among the class's operations. Refused with an
  // error line (false) when the object is inactive or the name is unknown.
  bool StartSequence(std::string_view name);
  bool StartSequence(Sequence sequence);
  // Runs a named operation now with an argument (UI bindings, scripts). False, with an error
  // line, when the name is unknown or the argument has the wrong kind.
  bool CallOperation(std::string_view name, const OperationArg& arg = {});

  // Shortcuts to the engine's services.
  Time& GetTime() const;
  Log& GetLog() const;
  PreferencesStore& GetPrefs() const;
  Random& GetRandom() const;

  // This component as a T, or null. A final T is told by the class the component was made as,
  // which is quicker than a dynamic_cast (GetComponent runs often).
  template <class T>
  static T* As(Component* component);

 private:
  friend class HookList;
  friend class ObjectLifecycle;
  friend class SceneObject;

  SceneObject* object_ = nullptr;
  const void* type_ = nullptr;  // &kComponentType<the class it was made as>
  uint32_t hooks_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool listed_ = false;  // active and enabled: on the engine's hook lists it has hooks for
  // Where it stands in each of the engine's hook lists; -1 when it is not on that list.
  std::array<int32_t, 4> hookPlaces_{-1, -1, -1, -1};
};

template <class T>
T* Component::As(Component* component) {
  if constexpr (std::is_final_v<T>)
    return component->type_ == &kComponentType<T> ? static_cast<T*>(component) : nullptr;
  else
    return dynamic_cast<T*>(component);
}

// Which per-frame hooks T overrides, found at compile time.
template <class T>
constexpr uint32_t HooksOf() {
  uint32_t hooks = 0;
  if constexpr (!std::is_same_v<decltype(&T::OnFirstFrame), void (Component::*)()>)
    hooks |= kHookFirstFrame;
  if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>)
    hooks |= kHookPhysicsStep;
  if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>) hooks |= kHookFrame;
  if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>)
    hooks |= kHookLateFrame;
  using TriggerHook = void (Component::*)(Collider&);
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerBegin), TriggerHook>)
    hooks |= kHookTriggerBegin;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), TriggerHook>)
    hooks |= kHookTriggerStay;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnd), TriggerHook>) hooks |= kHookTriggerEnd;
  return hooks;
}

}  // namespace thumparo
