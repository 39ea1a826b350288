/*
 * Builds the services, drives each frame in a fixed order and takes everything down again.
 * Destroyed objects are freed and requested scenes loaded at the tail of Step, when the frame's
 * hooks have run; inStep_ makes LoadSceneNow leave its request to that tail. Engines may nest:
 * each remembers the current one before it and puts it back, so they must be destroyed in reverse
 * order of construction.
 */
#include "platform/core/engine.h"

#include <algorithm>

#include "platform/ads/ad_networks.h"
#include "platform/audio/audio_system.h"
#include "platform/bridge/platform_services.h"
#include "platform/core/engine_parts.h"
#include "platform/input/key_input.h"
#include "platform/input/pointer_input.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/preferences_store.h"
#include "platform/render/render_scene.h"
#include "platform/tween/tween_runner.h"
#include "platform/ui/ui_system.h"

namespace thumparo {

ObjectLifecycle& EngineParts::ObjectsOf(Engine& engine) {
  return engine.objects_;
}

Scheduler& EngineParts::SchedulerOf(Engine& engine) {
  return engine.scheduler_;
}

Log& EngineParts::LogOf(Engine& engine) {
  return engine.log_;
}

void EngineParts::ReportFailure(Engine& engine, std::string_view what,
                                const std::exception_ptr& error) {
  engine.ReportFailure(what, error);
}

namespace {
Engine* gCurrent = nullptr;
}  // namespace

Engine::Engine(EngineOptions options)
    : random_(options.seed),
      settings_(std::move(options.settings)),
      screenWidth_(options.screenWidth),
      screenHeight_(options.screenHeight),
      headless_(options.headless),
      scheduler_(*this),
      objects_(*this, scheduler_),
      scenes_(*this, std::move(options.scenes), objects_, scheduler_) {
  previous_ = gCurrent;
  // Set before the services are made, so Current() already answers this engine in their
  // constructors, though services further down are still null.
  gCurrent = this;
  CoroutineFrames::Reserve();
  if (options.logSink) log_.AddSink(std::move(options.logSink));
  prefs_ = std::make_unique<PreferencesStore>(log_, options.prefsPath);
  physics_ = std::make_unique<PhysicsWorld>(*this);
  tweens_ = std::make_unique<TweenRunner>(*this);
  render_ = std::make_unique<RenderScene>(*this);
  input_ = std::make_unique<PointerInput>();
  keys_ = std::make_unique<KeyInput>();
  ui_ = std::make_unique<UiSystem>(*this);
  audio_ = std::make_unique<AudioSystem>(*this);
  platform_ = std::make_unique<PlatformServices>(*this);
  ads_ = std::make_unique<AdNetworks>(*this);
}

Engine::~Engine() {
  inStep_ = true;  // nothing may load a scene or free memory under our feet now
  // Objects go first, while the services still stand, and the flush follows so that preferences
  // written during their destruction are saved.
  objects_.DestroyRoots(false);
  scheduler_.DropAll();
  prefs_->Flush();
  objects_.FreeAll();
  gCurrent = previous_;
}

Engine* Engine::Current() {
  return gCurrent;
}

void Engine::SetScreenSize(int width, int height) {
  // A width of 0 is kept as 1, so a ratio of the two sides never divides by zero.
  screenWidth_ = std::max(1, width);
  screenHeight_ = std::max(1, height);
}

// --- Scenes ----------------------------------------------------------------------------------

bool Engine::LoadSceneNow(std::string_view name) {
  // Inside a Step, true means only that the request was accepted; the old scene is still there on
  // return.
  if (!scenes_.Request(name)) return false;
  FinishLoadOutsideStep();
  return true;
}

bool Engine::LoadSceneNow(int buildIndex) {
  if (!scenes_.Request(buildIndex)) return false;
  FinishLoadOutsideStep();
  return true;
}

void Engine::FinishLoadOutsideStep() {
  if (inStep_) return;  // the end of this frame loads it
  scenes_.RunPendingLoad();
  objects_.FreeDestroyed();
}

// --- Failure reports -------------------------------------------------------------------------

void Engine::ReportFailure(std::string_view what, const std::exception_ptr& error) {
  try {
    // Rethrowing is how the exception's type is recovered from the pointer; one not derived from
    // std::exception carries no message to print.
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    log_.Error(std::string(what) + ": " + e.what());
  } catch (...) {
    log_.Error(std::string(what) + ": unknown failure");
  }
}

// --- The frame -------------------------------------------------------------------------------

void Engine::Step(double realDelta) {
  inStep_ = true;
  time_.Advance(realDelta);
  ads_->Step();
  input_->BeginFrame();
  keys_->BeginFrame();
  objects_.RunFirstFrameHooks();

  physicsAccumulator_ += time_.frameTime;
  // Time left over is carried on: with steps of 0.02 s, a frame of 0.05 s runs two and keeps 0.01,
  // and the next such frame runs three. The epsilon lets a sum that rounding left just under a
  // step still count.
  while (physicsAccumulator_ + Time::kEpsilon >= Time::kPhysicsStep) {
    physicsAccumulator_ -= Time::kPhysicsStep;
    objects_.RunPhysicsStepHooks();
    physics_->Step(Time::kPhysicsStep);
  }

  ui_->DispatchPointer();
  objects_.RunFrameHooks();
  scheduler_.RunInvocations();
  scheduler_.RunSequences(false);
  tweens_->Step(time_.frameTime);
  objects_.RunLateFrameHooks();
  // Unscaled time keeps audio advancing when the game's time scale is 0.
  audio_->Step(time_.unscaledFrameTime);
  // Guarded, so a failed draw costs one error line and the rest of the frame still runs.
  if (renderHook_) RunGuarded("render", renderHook_);
  scheduler_.RunSequences(true);
  scheduler_.RunRealTimeWaits();
  objects_.RunDeferredDestroys();
  scenes_.RunPendingLoad();
  // Flushing after the destroys and the load includes what their hooks wrote.
  prefs_->Flush();
  objects_.CompactLists();
  objects_.FreeDestroyed();
  inStep_ = false;
}

}  // namespace thumparo
