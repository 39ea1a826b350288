// The tweening facility: animations of transforms, colours and UI positions over game time.
//
// A tween animates one value of one target (the thing it animates: a transform, a renderer, an
// image) from its value when the tween is created to an end value, over a duration of scaled
// game time, so time scale 0 freezes it. Every tween ends exactly at its end value. Loops: a
// count (-1 forever); Restart replays, Yoyo plays forward then backward, Incremental adds the
// same change again on each loop. Completion actions run once, when the last loop ends (or when
// the tween is killed with completion). A tween whose target is destroyed stops silently.
//
// The engine calls Step() once per frame, after the timed sequences, with the scaled frame time.
// Once tweens are running, stepping them allocates nothing; getters, setters and completion
// actions are kept in their own room, so starting a tween in a frame allocates nothing either. A
// tween created during Step (by a completion action) starts moving in the next frame. A completion
// action may create, kill or destroy anything; an exception thrown by one (or by a setter) is
// logged as one error line and ends only that tween.
//
// Loops: SetLoops(n) plays n times (0 and 1 play once; any negative count loops forever); with
// Yoyo each loop is one direction, so SetLoops(2, Yoyo) goes there and back. Killing with
// completion jumps to where the last loop would end; a tween looping forever ends its current loop.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/inline_function.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace thumparo {

class Engine;
class Material;
class SpriteRenderer;
class Transform;

enum class Ease { Linear, OutElastic, Flash, InOutFlash };
enum class LoopType { Restart, Yoyo, Incremental };

// The eased fraction for a time fraction t in [0, 1] (clamped): 0 at 0 and exactly 1 at 1.
// OutElastic overshoots and settles. Flash reaches the end value three times (at 1/5, 3/5 and
// the end), each swing back shallower than the last; InOutFlash swings fully back and forth the
// same number of times, slow at both ends and quick in the middle.
float EaseValue(Ease ease, float t);

// Who a tween belongs to, for Kill(target): a scene object or component, or a shared asset.
struct TweenTarget {
  const void* identity = nullptr;
  std::shared_ptr<LifeToken> life;  // null for assets that outlive every tween

  TweenTarget(const EngineObject& object) : identity(&object), life(object.Life()) {}
  template <class T>
  TweenTarget(const std::shared_ptr<T>& asset) : identity(asset.get()) {}
};

class TweenRunner;

// A handle to a tween just created, to set it up fluently:
//   tweens.LocalMoveY(t, 6.5f, 0.35f).SetEase(Ease::Flash).OnComplete([] { ... });
// A handle to a tween that has ended does nothing.
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
  TweenHandle& OnComplete(InlineFunction<void()> action);
  bool IsActive() const;
  void Kill(bool complete = false);

 private:
  friend class TweenRunner;
  TweenHandle(TweenRunner* runner, uint32_t slot, uint32_t generation)
      : runner_(runner), slot_(slot), generation_(generation) {}
  TweenRunner* runner_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

class TweenRunner {
 public:
  explicit TweenRunner(Engine& engine);
  ~TweenRunner();
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  // Any value reached through a getter and a setter.
  TweenHandle TweenFloat(TweenTarget target, InlineFunction<float()> get,
                         InlineFunction<void(float)> set, float end, float duration);
  TweenHandle TweenVec2(TweenTarget target, InlineFunction<Vec2()> get,
                        InlineFunction<void(const Vec2&)> set, Vec2 end, float duration);
  TweenHandle TweenVec3(TweenTarget target, InlineFunction<Vec3()> get,
                        InlineFunction<void(const Vec3&)> set, Vec3 end, float duration);
  TweenHandle TweenColor(TweenTarget target, InlineFunction<Color()> get,
                         InlineFunction<void(const Color&)> set, Color end, float duration);
  // Rotations go the shortest way.
  TweenHandle TweenRotation(TweenTarget target, InlineFunction<Quat()> get,
                            InlineFunction<void(const Quat&)> set, Quat end, float duration);

  // Transforms; the target is the transform.
  TweenHandle Move(Transform& transform, Vec3 worldEnd, float duration);
  TweenHandle MoveX(Transform& transform, float worldX, float duration);
  TweenHandle MoveY(Transform& transform, float worldY, float duration);
  TweenHandle LocalMove(Transform& transform, Vec3 localEnd, float duration);
  TweenHandle LocalMoveY(Transform& transform, float localY, float duration);
  TweenHandle Rotate(Transform& transform, Vec3 worldEulerEnd, float duration);
  TweenHandle RotateTo(Transform& transform, Quat worldEnd, float duration);
  TweenHandle Scale(Transform& transform, Vec3 localScaleEnd, float duration);

  // Colours. A sprite's tween belongs to its renderer; a material's to the material asset, which
  // the tween keeps alive. A material without `property` gains it.
  TweenHandle SpriteColor(SpriteRenderer& renderer, Color end, float duration);
  TweenHandle MaterialColor(const std::shared_ptr<Material>& material, std::string property,
                            Color end, float duration);

  // Stops every tween of `target`; with `complete`, each first jumps to its end value and runs
  // its completion action. Returns how many were stopped.
  int Kill(const TweenTarget& target, bool complete);
  int ActiveCount() const;

  void Step(float seconds);

 private:
  friend class TweenHandle;
  struct Impl;
  TweenHandle HandleFor(uint32_t slot);
  Engine& engine_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace thumparo
