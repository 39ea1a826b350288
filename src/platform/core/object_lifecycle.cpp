/*
 * Creates scene objects and takes their components through creation, enabling, first frame,
 * repeated frame hooks, disabling and destruction. While a build scope is open, new objects wait
 * in builtInScope_, and closing the outermost scope activates them. The flags created_, listed_
 * and started_ record how far a component has come; they are set before the matching hook runs, so
 * a hook that calls back in does not repeat the step. Destruction has three stages: Destroy
 * queues, RunDeferredDestroys runs the hooks and marks, and FreeDestroyed releases the memory, so
 * a marked object can still be referred to until then.
 */
#include "platform/core/object_lifecycle.h"

#include <algorithm>

#include "platform/core/engine_parts.h"
#include "platform/core/log.h"
#include "platform/core/scheduler.h"

namespace thumparo {

ObjectLifecycle::ObjectLifecycle(Engine& engine, Scheduler& scheduler)
    : engine_(engine), scheduler_(scheduler) {}

ObjectLifecycle::~ObjectLifecycle() {
  FreeAll();
}

// --- Objects ---------------------------------------------------------------------------------

SceneObject& ObjectLifecycle::CreateObject(std::string name, Transform* parent) {
  // Held by pointer, so the reference returned below stays good when objects_ grows.
  objects_.push_back(std::make_unique<SceneObject>(engine_, std::move(name)));
  ++structureChanges_;
  SceneObject& object = *objects_.back();
  if (Building()) builtInScope_.emplace_back(object);
  if (parent) object.GetTransform().SetParent(parent, false);
  return object;
}

SceneObject& ObjectLifecycle::Instantiate(const ObjectTemplate& objectTemplate,
                                          const Vec3& position, const Quat& rotation,
                                          Transform* parent) {
  OpenBuildScope();
  // Closed on the way out, thrown or not, as Engine::BuildScope does.
  struct CloseOnExit {
    ObjectLifecycle& objects;
    ~CloseOnExit() { objects.CloseBuildScope(); }
  } close{*this};
  // The open scope holds back the hooks of what is built here until the placement below is done,
  // so OnCreate and OnEnable see the final position and parent. Inside an outer scope they wait
  // for that one to close.
  SceneObject& root = objectTemplate.build(engine_);
  root.GetTransform().SetPosition(position);
  root.GetTransform().SetRotation(rotation);
  if (parent) root.GetTransform().SetParent(parent, true);
  return root;
}

std::vector<SceneObject*> ObjectLifecycle::AllObjects() const {
  std::vector<SceneObject*> all;
  all.reserve(objects_.size());
  for (const auto& object : objects_)
    if (object && object->IsAlive()) all.push_back(object.get());
  return all;
}

bool ObjectLifecycle::ActiveSelfChangedSince(uint64_t since,
                                             std::vector<const SceneObject*>& changed) const {
  // The first test also keeps the unsigned subtraction from wrapping. False means the ring no
  // longer holds all the changes since then, and `changed` is left untouched. With the counter at
  // 12 and `since` at 9, changes 9, 10 and 11 are appended; with both equal, nothing is appended
  // and the answer is true.
  if (since > activeSelfChanges_ || activeSelfChanges_ - since > kActiveSelfKept) return false;
  for (uint64_t at = since; at < activeSelfChanges_; ++at)
    changed.push_back(lastActiveSelfChanged_[at % kActiveSelfKept]);
  return true;
}

SceneObject* ObjectLifecycle::FindObject(std::string_view name) const {
  // The oldest match wins: objects_ is in creation order, and freeing keeps that order. Inactive
  // objects are passed over.
  for (const auto& object : objects_)
    if (object && object->IsAlive() && object->ActiveInHierarchy() && object->Name() == name)
      return object.get();
  return nullptr;
}

void ObjectLifecycle::Destroy(SceneObject& object) {
  // The flag keeps an object from being queued twice. The component overload has no such flag; a
  // repeated request there ends at the IsAlive test in DestroyComponentNow.
  if (!object.IsAlive() || object.destroyPending_) return;
  object.destroyPending_ = true;
  pendingDestroy_.push_back(&object);
}

void ObjectLifecycle::Destroy(Component& component) {
  if (!component.IsAlive()) return;
  if (&component == &component.Object().GetTransform()) {
    EngineParts::LogOf(engine_).Error("Destroy: a Transform goes only with its object");
    return;
  }
  pendingComponentDestroy_.emplace_back(component);
}

void ObjectLifecycle::DestroyRoots(bool sparingKept) {
  // Walks a copy, since hooks may create objects and so change objects_; an object created that
  // way is not in the copy and survives this call. IsAlive is asked again because an earlier
  // root's hooks may have ended a later one.
  for (SceneObject* object : AllObjects())
    if (object->IsAlive() && !object->Parent() && !(sparingKept && object->keptAcrossLoads_))
      DestroyNow(*object);
}

void ObjectLifecycle::KeepAcrossLoads(SceneObject& object) {
  // DestroyRoots spares by looking at roots, so a kept object has to be one; its children stay
  // with it.
  if (object.Parent()) object.GetTransform().SetParent(nullptr, true);
  object.keptAcrossLoads_ = true;
}

// --- Build scopes ----------------------------------------------------------------------------

void ObjectLifecycle::CloseBuildScope() {
  // Scopes nest: an Instantiate inside another takes the depth from 2 back to 1 and returns here,
  // and the outer close activates everything.
  if (--buildDepth_ > 0) return;
  std::vector<Ref<SceneObject>> built;
  // Emptied before any hook runs, so a hook that opens a scope of its own fills and closes a fresh
  // list while this one is being walked.
  built.swap(builtInScope_);
  for (const auto& object : built) {
    if (SceneObject* live = object.Get()) {
      live->inBuildList_ = false;
      ActivateTree(*live);
    }
  }
}

void ObjectLifecycle::NoteBuilt(SceneObject& object) {
  if (object.inBuildList_) return;
  object.inBuildList_ = true;
  builtInScope_.emplace_back(object);
}

// --- Activation ------------------------------------------------------------------------------

void ObjectLifecycle::OnComponentAttached(SceneObject& object, Component& component) {
  ++structureChanges_;
  if (Building()) {
    NoteBuilt(object);
    return;
  }
  if (!object.ActiveInHierarchy()) return;
  // OnCreate may destroy, disable or deactivate its own component, so all three are checked again
  // before it is enabled.
  Ref<Component> alive(component);
  CreateComponent(component);
  if (alive && component.enabled_ && component.Object().ActiveInHierarchy()) EnterActive(component);
}

void ObjectLifecycle::CreateComponent(Component& component) {
  component.created_ = true;
  GuardHook(component, "OnCreate", [&] { component.OnCreate(); });
}

void ObjectLifecycle::EnterActive(Component& component) {
  if (component.listed_) return;
  component.listed_ = true;
  GuardHook(component, "OnEnable", [&] { component.OnEnable(); });
  // OnEnable may have switched its own component off again; LeaveActive then cleared listed_, and
  // joining a list now would undo that.
  if (!component.IsAlive() || !component.listed_) return;
  if (component.started_) {
    AddToLists(component);
  } else if (component.hooks_ == 0) {
    component.started_ = true;  // nothing to start and nothing to run per frame
  } else {
    // Also taken by a component without an OnFirstFrame: RunFirstFrameHooks moves it on to the
    // other lists, so its per-frame hooks begin after that pass.
    firstFrameList_.Add(component);
  }
}

void ObjectLifecycle::KeepRoomAfterLoad() {
  constexpr size_t kSpare = 64;
  const size_t starting = firstFrameList_.Size();
  firstFrameList_.KeepRoom(kSpare);
  // Everything waiting for its first frame may join each of these lists at once: with 200 waiting,
  // each gets room for 264 more.
  for (HookList* list : {&physicsList_, &frameList_, &lateFrameList_})
    list->KeepRoom(starting + kSpare);
  walk_.reserve(objects_.size());
}

void ObjectLifecycle::AddToLists(Component& component) {
  if (component.hooks_ & kHookPhysicsStep) physicsList_.Add(component);
  if (component.hooks_ & kHookFrame) frameList_.Add(component);
  if (component.hooks_ & kHookLateFrame) lateFrameList_.Add(component);
}

void ObjectLifecycle::LeaveActive(Component& component) {
  if (!component.listed_) return;
  // Cleared before OnDisable, so a hook that disables again returns at once. The lists are left
  // first too, so a pass under way finds a blank instead of this component.
  component.listed_ = false;
  for (HookList* list : {&firstFrameList_, &physicsList_, &frameList_, &lateFrameList_})
    list->Remove(component);
  GuardHook(component, "OnDisable", [&] { component.OnDisable(); });
}

void ObjectLifecycle::SetComponentEnabled(Component& component, bool enabled) {
  if (component.enabled_ == enabled) return;
  component.enabled_ = enabled;
  // Keeping the flag is enough here: ActivateTree reads it when the object becomes active.
  if (!component.created_ || !component.Object().ActiveInHierarchy()) return;
  if (Building()) return;
  if (enabled)
    EnterActive(component);
  else
    LeaveActive(component);
}

// The walks below keep the objects they visit in `walk_`, each in its own stretch past the
// stretches of the walks under way (a hook may start another walk), and give the stretch back
// when done: the vector keeps its room, so walking allocates nothing once it has grown.
class ObjectLifecycle::WalkStretch {
 public:
  // Stretches must end in the reverse order of their start, since ending one cuts the vector back
  // to begin_. If one holds places 0 to 2, a walk begun by a hook starts at 3 and leaves the size
  // at 3.
  explicit WalkStretch(std::vector<Ref<SceneObject>>& walk) : walk_(walk), begin_(walk.size()) {}
  ~WalkStretch() { walk_.resize(begin_); }
  WalkStretch(const WalkStretch&) = delete;
  WalkStretch& operator=(const WalkStretch&) = delete;

  size_t Begin() const { return begin_; }
  // Forgets what this stretch holds (the walks begun after it have ended).
  void Restart() { walk_.resize(begin_); }

 private:
  std::vector<Ref<SceneObject>>& walk_;
  size_t begin_;
};

// Runs the object's own components before its children. It may reach the same object twice, once
// by itself and once through its parent; created_ and listed_ make the second visit harmless.
void ObjectLifecycle::ActivateTree(SceneObject& root) {
  Ref<SceneObject> object(root);
  if (!root.ActiveInHierarchy()) return;
  // The size is read anew each round because a hook may attach components, and the object is
  // checked after each hook because it may have been destroyed or deactivated.
  for (size_t i = 0; i < root.components_.size(); ++i) {
    if (!object || !root.ActiveInHierarchy()) return;
    Component& component = *root.components_[i];
    if (!component.IsAlive()) continue;
    if (!component.created_) CreateComponent(component);
    if (!object || !root.ActiveInHierarchy()) return;
    if (component.IsAlive() && component.enabled_ && !component.listed_) EnterActive(component);
  }
  const WalkStretch children(walk_);
  for (Transform* child : root.GetTransform().Children()) walk_.emplace_back(child->Object());
  // Nested walks grow walk_ past this point and may reallocate it, so entries are reached by index
  // and the end is fixed beforehand.
  const size_t end = walk_.size();
  for (size_t i = children.Begin(); i < end; ++i)
    if (SceneObject* live = walk_[i].Get()) ActivateTree(*live);
}

void ObjectLifecycle::DeactivateTree(SceneObject& root) {
  const WalkStretch tree(walk_);
  CollectTree(root);
  const size_t end = walk_.size();
  for (size_t at = tree.Begin(); at < end; ++at) {
    SceneObject* object = walk_[at].Get();
    // Expects the active state to have changed already: an object still active, or made active
    // again by a hook, is left alone.
    if (!object || object->ActiveInHierarchy()) continue;
    for (size_t i = 0; i < object->components_.size(); ++i) {
      Component& component = *object->components_[i];
      if (component.listed_) LeaveActive(component);
    }
  }
  scheduler_.EndSequencesOfInactiveObjects();
}

// Lists parents before children. It runs no hooks, so the tree cannot change during the recursion.
void ObjectLifecycle::CollectTree(SceneObject& root) {
  walk_.emplace_back(root);
  for (Transform* child : root.GetTransform().Children()) CollectTree(child->Object());
}

// --- Destruction -----------------------------------------------------------------------------

void ObjectLifecycle::DestroyNow(SceneObject& object) {
  if (!object.IsAlive()) return;
  WalkStretch tree(walk_);
  CollectTree(object);
  size_t end = walk_.size();
  // OnDisable runs over the whole tree before the first OnDestroy: for a parent P with child C the
  // order is P and C disabled, then P and C destroyed. Nothing is marked until both rounds are
  // over.
  for (size_t at = tree.Begin(); at < end; ++at)
    if (SceneObject* live = walk_[at].Get())
      for (size_t i = 0; i < live->components_.size(); ++i)
        if (live->components_[i]->listed_) LeaveActive(*live->components_[i]);
  for (size_t at = tree.Begin(); at < end; ++at)
    if (SceneObject* live = walk_[at].Get())
      for (size_t i = 0; i < live->components_.size(); ++i) {
        Component& component = *live->components_[i];
        if (component.created_ && component.IsAlive()) {
          component.created_ = false;  // OnDestroy runs once
          GuardHook(component, "OnDestroy", [&] { component.OnDestroy(); });
        }
      }
  // A hook may have destroyed this same object through a nested call, which then did the marking.
  if (!object.IsAlive()) return;
  // The hooks may have changed the tree; mark what is there now.
  tree.Restart();
  CollectTree(object);
  end = walk_.size();
  object.GetTransform().DetachFromParent();
  for (size_t at = tree.Begin(); at < end; ++at) {
    SceneObject* live = walk_[at].Get();
    if (!live) continue;
    for (auto& component : live->components_) component->MarkDestroyed();
    live->MarkDestroyed();
    ++structureChanges_;
  }
  objectsDestroyed_ = true;
  scheduler_.EndSequencesOfInactiveObjects();
}

void ObjectLifecycle::DestroyComponentNow(Component& component) {
  if (!component.IsAlive()) return;
  LeaveActive(component);
  if (component.created_) {
    component.created_ = false;
    GuardHook(component, "OnDestroy", [&] { component.OnDestroy(); });
  }
  component.MarkDestroyed();
  ++structureChanges_;
  auto& owned = component.Object().components_;
  for (auto& slot : owned)
    if (slot.get() == &component) {
      // Moved aside rather than freed, because a hook of this component may still be on the call
      // stack. The null slot left behind is erased below.
      destroyed_.push_back(std::move(slot));
      break;
    }
  owned.erase(std::remove(owned.begin(), owned.end(), nullptr), owned.end());
  scheduler_.EndSequencesOfInactiveObjects();
}

void ObjectLifecycle::RunDeferredDestroys() {
  // The lists trade places with the ones being worked through, so both keep their room.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    destroying_.swap(pendingDestroy_);
    for (const auto& object : destroying_)
      if (SceneObject* live = object.Get()) DestroyNow(*live);
    destroying_.clear();
    destroyingComponents_.swap(pendingComponentDestroy_);
    for (const auto& component : destroyingComponents_)
      if (Component* live = component.Get()) DestroyComponentNow(*live);
    destroyingComponents_.clear();
  }
}

// --- Trigger contacts ------------------------------------------------------------------------

void ObjectLifecycle::DeliverTrigger(SceneObject& receiver, TriggerPhase phase, Collider& other) {
  if (!receiver.IsAlive() || !receiver.ActiveInHierarchy()) return;
  // A contact that goes on is heard every step: only by those that listen to that phase.
  const uint32_t hook = phase == TriggerPhase::Begin  ? kHookTriggerBegin
                        : phase == TriggerPhase::Stay ? kHookTriggerStay
                                                      : kHookTriggerEnd;
  for (size_t i = 0; i < receiver.components_.size(); ++i) {
    Component& component = *receiver.components_[i];
    // listed_ is set on enabling, so a component can hear contacts before its OnFirstFrame has
    // run.
    if (!(component.hooks_ & hook) || !component.listed_ || !component.IsAlive()) continue;
    switch (phase) {
      case TriggerPhase::Begin:
        GuardHook(component, "OnTriggerBegin", [&] { component.OnTriggerBegin(other); });
        break;
      case TriggerPhase::Stay:
        GuardHook(component, "OnTriggerStay", [&] { component.OnTriggerStay(other); });
        break;
      case TriggerPhase::End:
        GuardHook(component, "OnTriggerEnd", [&] { component.OnTriggerEnd(other); });
        break;
    }
    if (!receiver.IsAlive()) return;
  }
}

// --- The frame's passes ----------------------------------------------------------------------

void ObjectLifecycle::RunFirstFrameHooks() {
  // The size is read anew each round, so a component that joins during these hooks gets its first
  // frame in this same pass. With 3 waiting, one added by the second hook lands at place 3 and is
  // still reached.
  for (size_t i = 0; i < firstFrameList_.Size(); ++i) {
    Component* component = firstFrameList_.Take(i);
    if (!component) continue;
    if (!component->IsAlive() || !component->listed_ || component->started_) continue;
    // Set before the hook, so a component that turns itself off and on inside OnFirstFrame goes
    // straight to the per-frame lists and does not start twice.
    component->started_ = true;
    if (component->hooks_ & kHookFirstFrame)
      GuardHook(*component, "OnFirstFrame", [&] { component->OnFirstFrame(); });
    if (component->IsAlive() && component->listed_) AddToLists(*component);
  }
  firstFrameList_.Clear();
}

template <void (Component::*Hook)()>
void ObjectLifecycle::RunHookList(HookList& list, const char* hookName) {
  // Fixed at the start, unlike in the first-frame pass: components that join meanwhile wait for
  // the next pass. Those that leave show up as null.
  const size_t count = list.Size();
  for (size_t i = 0; i < count; ++i) {
    Component* component = list.At(i);
    if (component) GuardHook(*component, hookName, [component] { (component->*Hook)(); });
  }
}

// The template's body is in this source file, so the three hooks used elsewhere are instantiated
// here for the linker to find.
template void ObjectLifecycle::RunHookList<&Component::OnPhysicsStep>(HookList&, const char*);
template void ObjectLifecycle::RunHookList<&Component::OnFrame>(HookList&, const char*);
template void ObjectLifecycle::RunHookList<&Component::OnLateFrame>(HookList&, const char*);

// Must not run during a pass over these lists, since closing gaps shifts the places the pass
// counts by. The first-frame list is not here because its own pass empties it.
void ObjectLifecycle::CompactLists() {
  for (HookList* list : {&physicsList_, &frameList_, &lateFrameList_}) list->Compact();
}

void ObjectLifecycle::FreeDestroyed() {
  CompactLists();
  if (objectsDestroyed_ || !destroyed_.empty()) ++structureChanges_;
  // The sweep over all objects is made only when some object was marked since the last one.
  if (std::exchange(objectsDestroyed_, false))
    std::erase_if(objects_, [](const auto& object) { return !object->IsAlive(); });
  destroyed_.clear();
}

// Calls neither OnDisable nor OnDestroy itself; DestroyRoots is the way to run them first.
void ObjectLifecycle::FreeAll() {
  ++structureChanges_;
  objects_.clear();
  destroyed_.clear();
}

// Has to be called while the exception is being handled, as std::current_exception is null outside
// a handler.
void ObjectLifecycle::ReportHookFailure(const Component& component, const char* hook) {
  EngineParts::ReportFailure(engine_, TypeName(typeid(component)) + "." + hook,
                             std::current_exception());
}

}  // namespace thumparo
