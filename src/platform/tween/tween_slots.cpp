/*
 * Creates, advances and ends tweens held in a pool of reusable slots. Create claims a slot and
 * precomputes the change from start to end. Advance then moves the slot's clock on, Progress turns
 * time into a fraction of that change, ValueAt turns the fraction into four floats, and Apply
 * writes them to a transform or hands them to a setter. Finish writes a closing value, frees the
 * slot and runs the completion action. Caller code can run inside Apply and Finish, so both look
 * at the slot's state again afterwards.
 */
#include "platform/tween/tween_slots.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/transform.h"

namespace thumparo {

using tween_detail::FromQuat;
using tween_detail::ToQuat;

// --- The pool -----------------------------------------------------------------------------------

TweenRunner::Impl::Slot* TweenRunner::Impl::Find(uint32_t index, uint32_t generation) {
  if (index >= slots.size()) return nullptr;
  Slot& slot = slots[index];
  return slot.active && slot.generation == generation ? &slot : nullptr;
}

uint32_t TweenRunner::Impl::Allocate() {
  uint32_t index;
  if (!freeSlots.empty()) {
    index = freeSlots.back();
    freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
    // So freeing never allocates.
    if (freeSlots.capacity() < slots.size())
      freeSlots.reserve(std::max(slots.size(), 2 * freeSlots.capacity()));
  }
  Slot& slot = slots[index];
  slot.active = true;
  slot.serial = nextSerial++;
  ++activeCount;
  return index;
}

void TweenRunner::Impl::Free(uint32_t index) {
  Slot& slot = slots[index];
  if (!slot.active) return;
  slot.active = false;
  // Old handles stop matching from here on, even if the slot itself must wait for Release.
  ++slot.generation;
  slot.life.reset();
  slot.identity = nullptr;
  slot.transform = nullptr;
  slot.onComplete = nullptr;
  --activeCount;
  if (!slot.setterRunning) Release(index);  // else once the setter returns
}

// Makes the index available to Allocate again. Free holds this back while setterRunning is set,
// because clearing the variant would destroy the callable that is still executing.
void TweenRunner::Impl::Release(uint32_t index) {
  slots[index].setter = std::monostate{};
  freeSlots.push_back(index);
}

uint32_t TweenRunner::Impl::Create(TweenTarget&& target, Kind kind, Channel channel,
                                   Transform* transform, const Vec4& start, const Vec4& end,
                                   float duration, Setter setter) {
  // Written as a negation so that NaN, which fails every comparison, is caught along with negative
  // durations.
  if (!(duration >= 0)) {
    engine.GetLog().Error("tween: duration " + std::to_string(duration) +
                          " is not a length of time; the tween ends at once");
    duration = 0;
  }
  const uint32_t index = Allocate();
  Slot& slot = slots[index];
  slot.identity = target.identity;
  slot.life = std::move(target.life);
  slot.kind = kind;
  slot.channel = channel;
  slot.transform = transform;
  slot.setter = std::move(setter);
  slot.start = start;
  slot.end = end;
  slot.change = end - start;
  if (kind == Kind::Rotation) {
    // The turn from start to end, the short way round.
    Quat turn = ToQuat(end) * glm::inverse(ToQuat(start));
    // A quaternion and its negative are the same rotation, and a negative w means a turn of more
    // than 180 degrees. A 270 degree turn has w = cos(135°), about -0.71; negated, it becomes 90
    // degrees about the opposite axis.
    if (turn.w < 0) turn = -turn;
    const Vec3 axis(turn.x, turn.y, turn.z);
    const float sine = glm::length(axis);
    // The vector part's length is the sine of half the angle and w its cosine, so atan2 is
    // doubled. Without a measurable turn there is no axis to normalize; any unit axis with angle 0
    // avoids dividing by zero.
    slot.change = sine > 1e-7f ? Vec4(axis / sine, 2 * std::atan2(sine, turn.w)) : Vec4(0, 1, 0, 0);
  }
  slot.duration = duration;
  slot.elapsed = 0;
  slot.ease = Ease::Linear;
  slot.loopType = LoopType::Restart;
  slot.loops = 1;
  slot.loop = 0;
  return index;
}

// --- Playback -----------------------------------------------------------------------------------

double TweenRunner::Impl::LoopEnd(const Slot& slot, int64_t loop) {
  switch (slot.loopType) {
    case LoopType::Restart:
      return 1.0;
    case LoopType::Yoyo:
      return loop % 2 == 0 ? 1.0 : 0.0;
    case LoopType::Incremental:
      return static_cast<double>(loop + 1);
  }
  return 1.0;
}

double TweenRunner::Impl::CompletionProgress(const Slot& slot) {
  // An endless tween has no last loop, so it completes at the end of its current one. A yoyo of 2
  // loops completes at 0, back at its start, and one of 3 loops at 1.
  return LoopEnd(slot, slot.loops < 0 ? slot.loop : slot.loops - 1);
}

double TweenRunner::Impl::Progress(const Slot& slot) {
  // Needs a positive duration; Advance deals with zero before it gets here.
  const float fraction = static_cast<float>(slot.elapsed / slot.duration);
  switch (slot.loopType) {
    case LoopType::Restart:
      return EaseValue(slot.ease, fraction);
    case LoopType::Yoyo:
      // Odd loops run the same eased curve backwards, so the value is continuous where the loops
      // meet.
      return slot.loop % 2 == 0 ? EaseValue(slot.ease, fraction)
                                : EaseValue(slot.ease, 1.0f - fraction);
    case LoopType::Incremental:
      return static_cast<double>(slot.loop) + EaseValue(slot.ease, fraction);
  }
  return 0.0;
}

Vec4 TweenRunner::Impl::ValueAt(const Slot& slot, double progress) {
  // Exact ends return the stored values, free of rounding from the arithmetic below.
  if (progress == 1.0) return slot.end;
  if (progress == 0.0) return slot.start;
  if (slot.kind != Kind::Rotation) return slot.start + slot.change * static_cast<float>(progress);
  // Incremental turns grow without bound; wrapping keeps the angle precise.
  double angle = static_cast<double>(slot.change.w) * progress;
  // The quaternion uses half the angle, so it repeats every 4 pi, not 2 pi. A 90 degree turn at
  // progress 10 is 900 degrees, which wraps to 180.
  if (slot.loopType == LoopType::Incremental) angle = std::fmod(angle, 4 * std::numbers::pi);
  const Quat turn = glm::angleAxis(static_cast<float>(angle), Vec3(slot.change));
  // Multiplied on the left to match how Create derived the turn: the full turn times start gives
  // end.
  return FromQuat(glm::normalize(turn * ToQuat(slot.start)));
}

bool TweenRunner::Impl::Apply(uint32_t index, double progress) {
  Slot& slot = slots[index];
  const Vec4 value = ValueAt(slot, progress);
  Transform* t = slot.transform;
  switch (slot.channel) {
    case Channel::Position:
      t->SetPosition(Vec3(value));
      return true;
    case Channel::PositionX:
    case Channel::PositionY: {
      // A root's world position is its local one; reading that skips the world matrix.
      Vec3 position = t->Parent() ? t->Position() : t->LocalPosition();
      // Single-axis channels carry their number in value.x, for Y as well. The other coordinates
      // are read afresh on each write, so changes made to them elsewhere survive.
      position[slot.channel == Channel::PositionX ? 0 : 1] = value.x;
      t->SetPosition(position);
      return true;
    }
    case Channel::LocalPosition:
      t->SetLocalPosition(Vec3(value));
      return true;
    case Channel::LocalPositionY: {
      Vec3 position = t->LocalPosition();
      position.y = value.x;
      t->SetLocalPosition(position);
      return true;
    }
    case Channel::Rotation:
      t->SetRotation(ToQuat(value));
      return true;
    case Channel::LocalScale:
      t->SetLocalScale(Vec3(value));
      return true;
    case Channel::Custom:
      break;
  }
  // The setter may create tweens (slots stay put: a deque) or kill this one (its slot is then
  // released only after the call), so nothing of the slot is trusted after the call.
  slot.setterRunning = true;
  bool failed = false;
  try {
    std::visit(
        [&](auto& set) {
          using Set = std::decay_t<decltype(set)>;
          if constexpr (std::is_same_v<Set, InlineFunction<void(float)>>) set(value.x);
          if constexpr (std::is_same_v<Set, InlineFunction<void(const Vec2&)>>) set(Vec2(value));
          if constexpr (std::is_same_v<Set, InlineFunction<void(const Vec3&)>>) set(Vec3(value));
          if constexpr (std::is_same_v<Set, InlineFunction<void(const Color&)>>) set(value);
          if constexpr (std::is_same_v<Set, InlineFunction<void(const Quat&)>>) set(ToQuat(value));
        },
        slot.setter);
  } catch (...) {
    engine.ReportFailure("tween", std::current_exception());
    failed = true;
  }
  slots[index].setterRunning = false;
  if (!slots[index].active)
    Release(index);  // killed by its own setter
  else if (failed)
    Free(index);
  // True even if the setter killed its tween, which is why Finish calls Find afterwards.
  return !failed;
}

void TweenRunner::Impl::Finish(uint32_t index, double progress) {
  // Taken before the setter runs: if the setter kills the tween, the generation no longer matches
  // and the completion action is skipped. A dead target also ends the tween without its action.
  const uint32_t generation = slots[index].generation;
  if (!slots[index].TargetAlive()) {
    Free(index);
    return;
  }
  if (!Apply(index, progress) || !Find(index, generation)) return;
  // Moved out first because Free clears it. By the time it runs, the tween has ended and its slot
  // may be reused.
  InlineFunction<void()> action = std::move(slots[index].onComplete);
  Free(index);
  if (!action) return;
  try {
    action();
  } catch (...) {
    engine.ReportFailure("tween completion action", std::current_exception());
  }
}

void TweenRunner::Impl::Kill(uint32_t index, bool complete) {
  if (complete)
    Finish(index, CompletionProgress(slots[index]));
  else
    Free(index);
}

void TweenRunner::Impl::Advance(uint32_t index, float seconds) {
  Slot& slot = slots[index];
  if (slot.duration <= 0) {
    // An instant tween ends a loop every frame.
    ++slot.loop;
    if (slot.loops >= 0 && slot.loop >= slot.loops) return Finish(index, CompletionProgress(slot));
    Apply(index, LoopEnd(slot, slot.loop - 1));
    return;
  }
  slot.elapsed += seconds;
  if (slot.elapsed >= slot.duration) {
    // A long frame can cover several loops: with duration 1 and elapsed 2.5, passed is 2, loop
    // grows by 2 and 0.5 remains.
    const double passed = std::floor(slot.elapsed / slot.duration);
    if (slot.loops >= 0 && static_cast<double>(slot.loop) + passed >= slot.loops)
      return Finish(index, CompletionProgress(slot));
    slot.loop += static_cast<int64_t>(passed);
    // Rounding in the division could leave the remainder slightly below zero, hence the clamp.
    slot.elapsed = std::max(0.0, slot.elapsed - passed * slot.duration);
  }
  Apply(index, Progress(slot));
}

}  // namespace thumparo
