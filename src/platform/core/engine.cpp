#include "platform/core/engine.h"

#include <algorithm>

#include "platform/ads/ad_networks.h"
#include "platform/audio/audio_system.h"
#include "platform/bridge/platform_services.h"
#include "platform/input/pointer_input.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/preferences_store.h"
#include "platform/render/render_scene.h"
#include "platform/tween/tween_runner.h"
#include "platform/ui/ui_system.h"

namespace thumparo {

namespace {
Engine* gCurrent = nullptr;
// Absorbs the rounding of summed frame times, so a 0.7 s delay at 60 frames per second lands on
// frame 42 and not 43.
constexpr double kTimeEpsilon = 1e-6;

std::string HookLabel(const Component& component, const char* hook) {
  return TypeName(typeid(component)) + "." + hook;
}
}  // namespace

struct Engine::Invocation {
  Ref<Component> target;
  const Operation* operation;
  std::string name;
  double due;
  uint64_t order;
};

struct Engine::RunningSequence {
  Ref<Component> owner;
  SceneObject* object;
  Sequence::Handle handle;
  bool running = false;
  bool ended = false;
};

struct Engine::RealTimeWait {
  std::coroutine_handle<> task;
  double due;
  uint64_t order;
};

Engine::Engine(EngineOptions options)
    : random_(options.seed),
      settings_(std::move(options.settings)),
      screenWidth_(options.screenWidth),
      screenHeight_(options.screenHeight),
      scenes_(std::move(options.scenes)) {
  previous_ = gCurrent;
  gCurrent = this;
  if (options.logSink) log_.AddSink(std::move(options.logSink));
  prefs_ = std::make_unique<PreferencesStore>(log_, options.prefsPath);
  physics_ = std::make_unique<PhysicsWorld>(*this);
  tweens_ = std::make_unique<TweenRunner>(*this);
  render_ = std::make_unique<RenderScene>(*this);
  input_ = std::make_unique<PointerInput>();
  ui_ = std::make_unique<UiSystem>(*this);
  audio_ = std::make_unique<AudioSystem>(*this);
  platform_ = std::make_unique<PlatformServices>(*this);
  ads_ = std::make_unique<AdNetworks>(*this);
}

Engine::~Engine() {
  inStep_ = true;  // nothing may load a scene or free memory under our feet now
  for (SceneObject* object : AllObjects())
    if (object->IsAlive() && !object->Parent()) DestroyNow(*object);
  for (auto& running : sequences_)
    if (running->handle) running->handle.destroy();
  sequences_.clear();
  for (auto& wait : realTimeWaits_) wait.task.destroy();
  realTimeWaits_.clear();
  prefs_->Flush();
  objects_.clear();
  destroyed_.clear();
  gCurrent = previous_;
}

Engine* Engine::Current() {
  return gCurrent;
}

void Engine::SetScreenSize(int width, int height) {
  screenWidth_ = std::max(1, width);
  screenHeight_ = std::max(1, height);
}

// --- Objects ---------------------------------------------------------------------------------

SceneObject& Engine::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject& object = *objects_.back();
  if (Building()) builtInScope_.emplace_back(object);
  if (parent) object.GetTransform().SetParent(parent, false);
  return object;
}

std::vector<SceneObject*> Engine::AllObjects() const {
  std::vector<SceneObject*> all;
  all.reserve(objects_.size());
  for (const auto& object : objects_)
    if (object && object->IsAlive()) all.push_back(object.get());
  return all;
}

SceneObject* Engine::FindObject(std::string_view name) const {
  for (const auto& object : objects_)
    if (object && object->IsAlive() && object->ActiveInHierarchy() && object->Name() == name)
      return object.get();
  return nullptr;
}

void Engine::Destroy(SceneObject& object) {
  if (!object.IsAlive() || object.destroyPending_) return;
  object.destroyPending_ = true;
  pendingDestroy_.push_back(&object);
}

void Engine::Destroy(Component& component) {
  if (!component.IsAlive()) return;
  if (&component == &component.Object().GetTransform()) {
    log_.Error("Destroy: a Transform goes only with its object");
    return;
  }
  pendingComponentDestroy_.emplace_back(component);
}

void Engine::DestroyImmediate(SceneObject& object) {
  DestroyNow(object);
}

void Engine::KeepAcrossLoads(SceneObject& object) {
  if (object.Parent()) object.GetTransform().SetParent(nullptr, true);
  object.keptAcrossLoads_ = true;
}

SceneObject& Engine::Instantiate(const ObjectTemplate& objectTemplate, const Vec3& position,
                                 const Quat& rotation, Transform* parent) {
  BuildScope scope(*this);
  SceneObject& root = objectTemplate.build(*this);
  root.GetTransform().SetPosition(position);
  root.GetTransform().SetRotation(rotation);
  if (parent) root.GetTransform().SetParent(parent, true);
  return root;
}

Engine::BuildScope::BuildScope(Engine& engine) : engine_(engine) {
  ++engine_.buildDepth_;
}

Engine::BuildScope::~BuildScope() {
  engine_.CloseBuildScope();
}

void Engine::CloseBuildScope() {
  if (--buildDepth_ > 0) return;
  std::vector<Ref<SceneObject>> built;
  built.swap(builtInScope_);
  for (const auto& object : built) {
    if (SceneObject* live = object.Get()) {
      live->inBuildList_ = false;
      ActivateTree(*live);
    }
  }
}

void Engine::NoteBuilt(SceneObject& object) {
  if (object.inBuildList_) return;
  object.inBuildList_ = true;
  builtInScope_.emplace_back(object);
}

// --- Lifecycle -------------------------------------------------------------------------------

void Engine::OnComponentAttached(SceneObject& object, Component& component) {
  if (Building()) {
    NoteBuilt(object);
    return;
  }
  if (!object.ActiveInHierarchy()) return;
  Ref<Component> alive(component);
  CreateComponent(component);
  if (alive && component.enabled_ && component.Object().ActiveInHierarchy()) EnterActive(component);
}

void Engine::CreateComponent(Component& component) {
  component.created_ = true;
  GuardHook(component, "OnCreate", [&] { component.OnCreate(); });
}

void Engine::EnterActive(Component& component) {
  if (component.listed_) return;
  component.listed_ = true;
  GuardHook(component, "OnEnable", [&] { component.OnEnable(); });
  if (!component.IsAlive() || !component.listed_) return;
  if (component.started_) {
    AddToLists(component);
  } else if (component.hooks_ == 0) {
    component.started_ = true;  // nothing to start and nothing to run per frame
  } else {
    pendingStart_.push_back(&component);
  }
}

void Engine::AddToLists(Component& component) {
  if (component.hooks_ & kHookPhysicsStep) physicsList_.push_back(&component);
  if (component.hooks_ & kHookFrame) frameList_.push_back(&component);
  if (component.hooks_ & kHookLateFrame) lateFrameList_.push_back(&component);
}

void Engine::LeaveActive(Component& component) {
  if (!component.listed_) return;
  component.listed_ = false;
  for (auto* list : {&pendingStart_, &physicsList_, &frameList_, &lateFrameList_}) {
    auto it = std::find(list->begin(), list->end(), &component);
    if (it != list->end()) {
      *it = nullptr;
      listsNeedCompaction_ = true;
    }
  }
  GuardHook(component, "OnDisable", [&] { component.OnDisable(); });
}

void Engine::SetComponentEnabled(Component& component, bool enabled) {
  if (component.enabled_ == enabled) return;
  component.enabled_ = enabled;
  if (!component.created_ || !component.Object().ActiveInHierarchy()) return;
  if (Building()) return;
  if (enabled)
    EnterActive(component);
  else
    LeaveActive(component);
}

void Engine::ActivateTree(SceneObject& root) {
  Ref<SceneObject> object(root);
  if (!root.ActiveInHierarchy()) return;
  for (size_t i = 0; i < root.components_.size(); ++i) {
    if (!object || !root.ActiveInHierarchy()) return;
    Component& component = *root.components_[i];
    if (!component.IsAlive()) continue;
    if (!component.created_) CreateComponent(component);
    if (!object || !root.ActiveInHierarchy()) return;
    if (component.IsAlive() && component.enabled_ && !component.listed_) EnterActive(component);
  }
  std::vector<Ref<SceneObject>> children;
  for (Transform* child : root.GetTransform().Children()) children.emplace_back(child->Object());
  for (const auto& child : children)
    if (SceneObject* live = child.Get()) ActivateTree(*live);
}

void Engine::DeactivateTree(SceneObject& root) {
  std::vector<Ref<SceneObject>> tree;
  CollectTree(root, tree);
  for (const auto& entry : tree) {
    SceneObject* object = entry.Get();
    if (!object || object->ActiveInHierarchy()) continue;
    for (size_t i = 0; i < object->components_.size(); ++i) {
      Component& component = *object->components_[i];
      if (component.listed_) LeaveActive(component);
    }
  }
  EndSequencesOfInactiveObjects();
}

void Engine::CollectTree(SceneObject& root, std::vector<Ref<SceneObject>>& tree) {
  tree.emplace_back(root);
  for (Transform* child : root.GetTransform().Children()) CollectTree(child->Object(), tree);
}

void Engine::DestroyNow(SceneObject& object) {
  if (!object.IsAlive()) return;
  std::vector<Ref<SceneObject>> tree;
  CollectTree(object, tree);
  for (const auto& entry : tree)
    if (SceneObject* live = entry.Get())
      for (size_t i = 0; i < live->components_.size(); ++i)
        if (live->components_[i]->listed_) LeaveActive(*live->components_[i]);
  for (const auto& entry : tree)
    if (SceneObject* live = entry.Get())
      for (size_t i = 0; i < live->components_.size(); ++i) {
        Component& component = *live->components_[i];
        if (component.created_ && component.IsAlive()) {
          component.created_ = false;  // OnDestroy runs once
          GuardHook(component, "OnDestroy", [&] { component.OnDestroy(); });
        }
      }
  if (!object.IsAlive()) return;
  // The hooks may have changed the tree; mark what is there now.
  tree.clear();
  CollectTree(object, tree);
  object.GetTransform().DetachFromParent();
  for (const auto& entry : tree) {
    SceneObject* live = entry.Get();
    if (!live) continue;
    for (auto& component : live->components_) component->MarkDestroyed();
    live->MarkDestroyed();
  }
  listsNeedCompaction_ = true;
  objectsDestroyed_ = true;
  EndSequencesOfInactiveObjects();
}

void Engine::DestroyComponentNow(Component& component) {
  if (!component.IsAlive()) return;
  LeaveActive(component);
  if (component.created_) {
    component.created_ = false;
    GuardHook(component, "OnDestroy", [&] { component.OnDestroy(); });
  }
  component.MarkDestroyed();
  auto& owned = component.Object().components_;
  for (auto& slot : owned)
    if (slot.get() == &component) {
      destroyed_.push_back(std::move(slot));
      break;
    }
  owned.erase(std::remove(owned.begin(), owned.end(), nullptr), owned.end());
  EndSequencesOfInactiveObjects();
}

// --- Scenes ----------------------------------------------------------------------------------

int Engine::SceneIndexOf(std::string_view name) const {
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) return static_cast<int>(i);
  return -1;
}

bool Engine::LoadScene(std::string_view name) {
  const int index = SceneIndexOf(name);
  if (index < 0) {
    log_.Error("Scene \"" + std::string(name) +
               "\" couldn't be loaded: it is not in the scene list; the current scene stays");
    return false;
  }
  pendingSceneIndex_ = index;
  return true;
}

bool Engine::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= SceneCount()) {
    log_.Error("Scene at build index " + std::to_string(buildIndex) +
               " couldn't be loaded: the scene list has " + std::to_string(SceneCount()) +
               " scenes; the current scene stays");
    return false;
  }
  pendingSceneIndex_ = buildIndex;
  return true;
}

bool Engine::LoadSceneAsync(std::string_view name) {
  return LoadScene(name);
}

bool Engine::LoadSceneNow(std::string_view name) {
  if (!LoadScene(name)) return false;
  if (!inStep_) {
    RunPendingSceneLoad();
    FreeDestroyed();
  }
  return true;
}

bool Engine::LoadSceneNow(int buildIndex) {
  if (!LoadScene(buildIndex)) return false;
  if (!inStep_) {
    RunPendingSceneLoad();
    FreeDestroyed();
  }
  return true;
}

void Engine::RunPendingSceneLoad() {
  if (pendingSceneIndex_ < 0) return;
  const int index = std::exchange(pendingSceneIndex_, -1);
  for (SceneObject* object : AllObjects())
    if (object->IsAlive() && !object->Parent() && !object->keptAcrossLoads_) DestroyNow(*object);
  invocations_.erase(std::remove_if(invocations_.begin(), invocations_.end(),
                                    [](const Invocation& i) { return !i.target; }),
                     invocations_.end());
  render_->ResetEnvironment();  // sky and fog belong to the scene
  activeSceneIndex_ = index;
  activeSceneName_ = scenes_[static_cast<size_t>(index)].name;
  BuildScope scope(*this);
  RunGuarded("building scene \"" + activeSceneName_ + "\"",
             [&] { scenes_[static_cast<size_t>(index)].build(*this); });
}

// --- Scheduling ------------------------------------------------------------------------------

void Engine::ScheduleInvoke(Component& target, std::string_view name, float delaySeconds) {
  const OperationTable* table = OperationRegistry::For(typeid(target));
  const Operation* operation = table ? table->Find(name) : nullptr;
  if (!operation || !operation->call || operation->argIndex != 0) {
    log_.Error(TypeName(typeid(target)) + ".Invoke: no operation named \"" + std::string(name) +
               "\"");
    return;
  }
  invocations_.push_back({Ref<Component>(target), operation, std::string(name),
                          time_.time + std::max(0.0f, delaySeconds), scheduleOrder_++});
}

void Engine::CancelInvokes(const Component& target) {
  invocations_.erase(std::remove_if(invocations_.begin(), invocations_.end(),
                                    [&](const Invocation& i) { return i.target == &target; }),
                     invocations_.end());
}

void Engine::RunInvocations() {
  if (invocations_.empty()) return;
  std::vector<Invocation> due;
  auto keep = std::stable_partition(
      invocations_.begin(), invocations_.end(),
      [&](const Invocation& i) { return i.target && i.due > time_.time + kTimeEpsilon; });
  for (auto it = keep; it != invocations_.end(); ++it)
    if (it->target) due.push_back(std::move(*it));
  invocations_.erase(keep, invocations_.end());
  std::sort(due.begin(), due.end(), [](const Invocation& a, const Invocation& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (auto& invocation : due) {
    Component* target = invocation.target.Get();
    if (!target) continue;  // destroyed by an earlier call of this frame
    RunGuarded(TypeName(typeid(*target)) + "." + invocation.name,
               [&] { invocation.operation->call(*target, {}); });
  }
}

bool Engine::StartSequence(Component& owner, Sequence sequence) {
  if (!sequence) return false;
  if (!owner.IsAlive() || !owner.Object().ActiveInHierarchy()) {
    log_.Error(TypeName(typeid(owner)) +
               ": a sequence couldn't be started because its object is inactive");
    return false;
  }
  Sequence::Handle handle = sequence.Release();
  handle.promise().engine = this;
  sequences_.push_back(std::make_unique<RunningSequence>(
      RunningSequence{Ref<Component>(owner), &owner.Object(), handle}));
  ResumeSequence(*sequences_.back());
  return true;
}

void Engine::StopSequences(const Component& owner) {
  for (auto& running : sequences_)
    if (running->owner == &owner) EndSequence(*running);
}

void Engine::EndSequence(RunningSequence& running) {
  running.ended = true;
  if (!running.running && running.handle) {
    running.handle.destroy();
    running.handle = {};
  }
}

void Engine::EndSequencesOfInactiveObjects() {
  for (auto& running : sequences_) {
    if (running->ended) continue;
    const SceneObject* object = running->owner ? running->object : nullptr;
    if (!object || !object->IsAlive() || !object->ActiveInHierarchy()) EndSequence(*running);
  }
}

void Engine::ResumeSequence(RunningSequence& running) {
  auto& promise = running.handle.promise();
  promise.wait = SequenceWait::None;
  running.running = true;
  running.handle.resume();
  running.running = false;
  if (running.handle.done()) {
    if (promise.error) {
      const Component* owner = running.owner.Get();
      ReportFailure(owner ? TypeName(typeid(*owner)) + " sequence" : "sequence", promise.error);
    }
    running.ended = true;
  }
  if (running.ended) EndSequence(running);
}

void Engine::RunSequences(bool endOfFrame) {
  const size_t count = sequences_.size();
  for (size_t i = 0; i < count; ++i) {
    RunningSequence& running = *sequences_[i];
    if (running.ended || !running.handle || running.running) continue;
    const auto& promise = running.handle.promise();
    const bool due = endOfFrame ? promise.wait == SequenceWait::EndOfFrame
                                : promise.wait == SequenceWait::Seconds &&
                                      promise.earliestFrame <= time_.frameCount &&
                                      promise.resumeAt <= time_.time + kTimeEpsilon;
    if (due) ResumeSequence(running);
  }
  std::erase_if(sequences_, [](const auto& running) { return !running->handle; });
}

void Engine::QueueRealTimeWait(std::coroutine_handle<> task, int milliseconds) {
  realTimeWaits_.push_back(
      {task, time_.realTime + std::max(0, milliseconds) / 1000.0, scheduleOrder_++});
}

void Engine::RunRealTimeWaits() {
  if (realTimeWaits_.empty()) return;
  auto keep = std::stable_partition(
      realTimeWaits_.begin(), realTimeWaits_.end(),
      [&](const RealTimeWait& w) { return w.due > time_.realTime + kTimeEpsilon; });
  std::vector<RealTimeWait> due(keep, realTimeWaits_.end());
  realTimeWaits_.erase(keep, realTimeWaits_.end());
  std::sort(due.begin(), due.end(), [](const RealTimeWait& a, const RealTimeWait& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (auto& wait : due) wait.task.resume();
}

void Engine::DeliverTrigger(SceneObject& receiver, TriggerPhase phase, Collider& other) {
  if (!receiver.IsAlive() || !receiver.ActiveInHierarchy()) return;
  for (size_t i = 0; i < receiver.components_.size(); ++i) {
    Component& component = *receiver.components_[i];
    if (!(component.hooks_ & kHookTrigger) || !component.listed_ || !component.IsAlive()) continue;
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

void Engine::ReportFailure(std::string_view what, const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    log_.Error(std::string(what) + ": " + e.what());
  } catch (...) {
    log_.Error(std::string(what) + ": unknown failure");
  }
}

void Engine::ReportHookFailure(const Component& component, const char* hook) {
  ReportFailure(HookLabel(component, hook), std::current_exception());
}

// --- The frame -------------------------------------------------------------------------------

void Engine::Step(double realDelta) {
  inStep_ = true;
  time_.Advance(realDelta);
  ads_->Step();
  input_->BeginFrame();
  RunFirstFrameHooks();

  physicsAccumulator_ += time_.frameTime;
  while (physicsAccumulator_ + kTimeEpsilon >= Time::kPhysicsStep) {
    physicsAccumulator_ -= Time::kPhysicsStep;
    RunHookList(physicsList_, "OnPhysicsStep", &Component::OnPhysicsStep);
    physics_->Step(Time::kPhysicsStep);
  }

  ui_->DispatchPointer();
  RunHookList(frameList_, "OnFrame", &Component::OnFrame);
  RunInvocations();
  RunSequences(false);
  tweens_->Step(time_.frameTime);
  RunHookList(lateFrameList_, "OnLateFrame", &Component::OnLateFrame);
  audio_->Step(time_.unscaledFrameTime);
  if (renderHook_) RunGuarded("render", renderHook_);
  RunSequences(true);
  RunRealTimeWaits();
  RunDeferredDestroys();
  RunPendingSceneLoad();
  prefs_->Flush();
  CompactLists();
  FreeDestroyed();
  inStep_ = false;
}

void Engine::RunFirstFrameHooks() {
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* component = pendingStart_[i];
    if (!component) continue;
    pendingStart_[i] = nullptr;
    if (!component->IsAlive() || !component->listed_ || component->started_) continue;
    component->started_ = true;
    if (component->hooks_ & kHookFirstFrame)
      GuardHook(*component, "OnFirstFrame", [&] { component->OnFirstFrame(); });
    if (component->IsAlive() && component->listed_) AddToLists(*component);
  }
  pendingStart_.clear();
}

void Engine::RunHookList(std::vector<Component*>& list, const char* hookName,
                         void (Component::*hook)()) {
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Component* component = list[i];
    if (component) GuardHook(*component, hookName, [&] { (component->*hook)(); });
  }
}

void Engine::RunDeferredDestroys() {
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    auto objects = std::exchange(pendingDestroy_, {});
    for (const auto& object : objects)
      if (SceneObject* live = object.Get()) DestroyNow(*live);
    auto components = std::exchange(pendingComponentDestroy_, {});
    for (const auto& component : components)
      if (Component* live = component.Get()) DestroyComponentNow(*live);
  }
}

void Engine::CompactLists() {
  if (!listsNeedCompaction_) return;
  listsNeedCompaction_ = false;
  for (auto* list : {&physicsList_, &frameList_, &lateFrameList_})
    list->erase(std::remove(list->begin(), list->end(), nullptr), list->end());
}

void Engine::FreeDestroyed() {
  CompactLists();
  if (std::exchange(objectsDestroyed_, false))
    std::erase_if(objects_, [](const auto& object) { return !object->IsAlive(); });
  destroyed_.clear();
}

}  // namespace thumparo
