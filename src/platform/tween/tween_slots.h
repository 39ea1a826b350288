// Inside the tweening facility; only its own .cpp files include this. The tweens live in slots
// of a pool: a slot is reused once its tween ends, and a handle names a slot and the generation
// it had, so a handle to an ended tween finds nothing. Slots never move (a deque), so a setter
// or a completion action may create tweens while a slot is in use; a slot freed while its setter
// runs is released only once the setter returns. Every value is kept as four floats (a rotation
// as x, y, z, w).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "platform/tween/tween_runner.h"

namespace thumparo {

namespace tween_detail {

// What a tween writes: a transform channel directly, or a caller's setter.
enum class Channel : uint8_t {
  Custom,
  Position,
  PositionX,
  PositionY,
  LocalPosition,
  LocalPositionY,
  Rotation,
  LocalScale
};
enum class Kind : uint8_t { Float, Vec2, Vec3, Color, Rotation };

using Setter = std::variant<std::monostate, InlineFunction<void(float)>,
                            InlineFunction<void(const Vec2&)>, InlineFunction<void(const Vec3&)>,
                            InlineFunction<void(const Color&)>, InlineFunction<void(const Quat&)>>;

inline Vec4 FromQuat(const Quat& q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quat ToQuat(const Vec4& v) {
  return Quat(v.w, v.x, v.y, v.z);
}

}  // namespace tween_detail

struct TweenRunner::Impl {
  using Channel = tween_detail::Channel;
  using Kind = tween_detail::Kind;
  using Setter = tween_detail::Setter;

  struct Slot {
    uint32_t generation = 0;
    bool active = false;
    bool setterRunning = false;  // a slot freed meanwhile is released once its setter returns
    uint64_t serial = 0;         // creation order: tells tweens made during a Step or a Kill apart
    const void* identity = nullptr;
    std::shared_ptr<LifeToken> life;
    Kind kind = Kind::Float;
    Channel channel = Channel::Custom;
    Transform* transform = nullptr;
    Setter setter;
    // Values as four floats (a rotation as x, y, z, w); for rotations `change` is the turn's
    // axis in xyz and its angle in radians in w.
    Vec4 start{0}, end{0}, change{0};
    float duration = 0;
    double elapsed = 0;  // within the current loop
    Ease ease = Ease::Linear;
    LoopType loopType = LoopType::Restart;
    int loops = 1;  // negative: forever
    int64_t loop = 0;
    InlineFunction<void()> onComplete;

    bool TargetAlive() const { return !life || life->alive; }
  };

  // Room for a busy level's tweens from the start, so its first flashes and fades allocate
  // nothing.
  static constexpr uint32_t kFirstSlots = 32;
  explicit Impl(Engine& owner) : engine(owner) {
    slots.resize(kFirstSlots);
    freeSlots.reserve(kFirstSlots);
    // Taken from the back: the lowest first, as slots made one by one would be.
    for (uint32_t i = kFirstSlots; i > 0; --i) freeSlots.push_back(i - 1);
  }

  // --- The pool ----------------------------------------------------------------------------
  Slot* Find(uint32_t index, uint32_t generation);
  uint32_t Allocate();
  void Free(uint32_t index);
  void Release(uint32_t index);
  // A new tween from `start` to `end`, linear, playing once.
  uint32_t Create(TweenTarget&& target, Kind kind, Channel channel, Transform* transform,
                  const Vec4& start, const Vec4& end, float duration, Setter setter);

  // --- Playback ----------------------------------------------------------------------------
  // Progress (in units of the change) where loop `loop` ends.
  static double LoopEnd(const Slot& slot, int64_t loop);
  static double CompletionProgress(const Slot& slot);
  static double Progress(const Slot& slot);
  static Vec4 ValueAt(const Slot& slot, double progress);
  // Writes the value at `progress`. False when a setter threw: the tween is then gone.
  bool Apply(uint32_t index, double progress);
  // Ends a tween at `progress` and runs its completion action once.
  void Finish(uint32_t index, double progress);
  void Kill(uint32_t index, bool complete);
  void Advance(uint32_t index, float seconds);

  Engine& engine;
  std::deque<Slot> slots;  // a deque: slots keep their address while completions add tweens
  std::vector<uint32_t> freeSlots;
  uint64_t nextSerial = 1;
  int activeCount = 0;
};

}  // namespace thumparo
