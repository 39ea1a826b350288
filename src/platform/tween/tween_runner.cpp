#include "platform/tween/tween_runner.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"

namespace thumparo {

namespace {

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

using Setter = std::variant<std::monostate, std::function<void(float)>,
                            std::function<void(const Vec2&)>, std::function<void(const Vec3&)>,
                            std::function<void(const Color&)>, std::function<void(const Quat&)>>;

Vec4 FromQuat(const Quat& q) {
  return {q.x, q.y, q.z, q.w};
}
Quat ToQuat(const Vec4& v) {
  return Quat(v.w, v.x, v.y, v.z);
}

}  // namespace

struct TweenRunner::Impl {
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
    std::function<void()> onComplete;

    bool TargetAlive() const { return !life || life->alive; }
  };

  explicit Impl(Engine& engine) : engine(engine) {}

  Slot* Find(uint32_t index, uint32_t generation) {
    if (index >= slots.size()) return nullptr;
    Slot& slot = slots[index];
    return slot.active && slot.generation == generation ? &slot : nullptr;
  }

  uint32_t Allocate() {
    uint32_t index;
    if (!freeSlots.empty()) {
      index = freeSlots.back();
      freeSlots.pop_back();
    } else {
      index = static_cast<uint32_t>(slots.size());
      slots.emplace_back();
      freeSlots.reserve(slots.size());  // so freeing never allocates
    }
    Slot& slot = slots[index];
    slot.active = true;
    slot.serial = nextSerial++;
    ++activeCount;
    return index;
  }

  void Free(uint32_t index) {
    Slot& slot = slots[index];
    if (!slot.active) return;
    slot.active = false;
    ++slot.generation;
    slot.life.reset();
    slot.identity = nullptr;
    slot.transform = nullptr;
    slot.onComplete = nullptr;
    --activeCount;
    if (!slot.setterRunning) Release(index);  // else once the setter returns
  }

  void Release(uint32_t index) {
    slots[index].setter = std::monostate{};
    freeSlots.push_back(index);
  }

  // Progress (in units of the change) where loop `loop` ends.
  static double LoopEnd(const Slot& slot, int64_t loop) {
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

  static double CompletionProgress(const Slot& slot) {
    return LoopEnd(slot, slot.loops < 0 ? slot.loop : slot.loops - 1);
  }

  static double Progress(const Slot& slot) {
    const float fraction = static_cast<float>(slot.elapsed / slot.duration);
    switch (slot.loopType) {
      case LoopType::Restart:
        return EaseValue(slot.ease, fraction);
      case LoopType::Yoyo:
        return slot.loop % 2 == 0 ? EaseValue(slot.ease, fraction)
                                  : EaseValue(slot.ease, 1.0f - fraction);
      case LoopType::Incremental:
        return static_cast<double>(slot.loop) + EaseValue(slot.ease, fraction);
    }
    return 0.0;
  }

  static Vec4 ValueAt(const Slot& slot, double progress) {
    if (progress == 1.0) return slot.end;
    if (progress == 0.0) return slot.start;
    if (slot.kind != Kind::Rotation) return slot.start + slot.change * static_cast<float>(progress);
    // Incremental turns grow without bound; wrapping keeps the angle precise.
    double angle = static_cast<double>(slot.change.w) * progress;
    if (slot.loopType == LoopType::Incremental) angle = std::fmod(angle, 4 * std::numbers::pi);
    const Quat turn = glm::angleAxis(static_cast<float>(angle), Vec3(slot.change));
    return FromQuat(glm::normalize(turn * ToQuat(slot.start)));
  }

  // Writes the value at `progress`. False when a setter threw: the tween is then gone.
  bool Apply(uint32_t index, double progress) {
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
            if constexpr (std::is_same_v<Set, std::function<void(float)>>) set(value.x);
            if constexpr (std::is_same_v<Set, std::function<void(const Vec2&)>>) set(Vec2(value));
            if constexpr (std::is_same_v<Set, std::function<void(const Vec3&)>>) set(Vec3(value));
            if constexpr (std::is_same_v<Set, std::function<void(const Color&)>>) set(value);
            if constexpr (std::is_same_v<Set, std::function<void(const Quat&)>>) set(ToQuat(value));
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
    return !failed;
  }

  // Ends a tween at `progress` and runs its completion action once.
  void Finish(uint32_t index, double progress) {
    const uint32_t generation = slots[index].generation;
    if (!slots[index].TargetAlive()) {
      Free(index);
      return;
    }
    if (!Apply(index, progress) || !Find(index, generation)) return;
    std::function<void()> action = std::move(slots[index].onComplete);
    Free(index);
    if (!action) return;
    try {
      action();
    } catch (...) {
      engine.ReportFailure("tween completion action", std::current_exception());
    }
  }

  void Kill(uint32_t index, bool complete) {
    if (complete)
      Finish(index, CompletionProgress(slots[index]));
    else
      Free(index);
  }

  void Advance(uint32_t index, float seconds) {
    Slot& slot = slots[index];
    if (slot.duration <= 0) {
      // An instant tween ends a loop every frame.
      ++slot.loop;
      if (slot.loops >= 0 && slot.loop >= slot.loops)
        return Finish(index, CompletionProgress(slot));
      Apply(index, LoopEnd(slot, slot.loop - 1));
      return;
    }
    slot.elapsed += seconds;
    if (slot.elapsed >= slot.duration) {
      const double passed = std::floor(slot.elapsed / slot.duration);
      if (slot.loops >= 0 && static_cast<double>(slot.loop) + passed >= slot.loops)
        return Finish(index, CompletionProgress(slot));
      slot.loop += static_cast<int64_t>(passed);
      slot.elapsed = std::max(0.0, slot.elapsed - passed * slot.duration);
    }
    Apply(index, Progress(slot));
  }

  uint32_t Create(TweenTarget&& target, Kind kind, Channel channel, Transform* transform,
                  const Vec4& start, const Vec4& end, float duration, Setter setter) {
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
      if (turn.w < 0) turn = -turn;
      const Vec3 axis(turn.x, turn.y, turn.z);
      const float sine = glm::length(axis);
      slot.change =
          sine > 1e-7f ? Vec4(axis / sine, 2 * std::atan2(sine, turn.w)) : Vec4(0, 1, 0, 0);
    }
    slot.duration = duration;
    slot.elapsed = 0;
    slot.ease = Ease::Linear;
    slot.loopType = LoopType::Restart;
    slot.loops = 1;
    slot.loop = 0;
    return index;
  }

  Engine& engine;
  std::deque<Slot> slots;  // a deque: slots keep their address while completions add tweens
  std::vector<uint32_t> freeSlots;
  uint64_t nextSerial = 1;
  int activeCount = 0;
};

// --- TweenHandle ---------------------------------------------------------------------------------

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (runner_)
    if (auto* slot = runner_->impl_->Find(slot_, generation_)) slot->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  if (runner_)
    if (auto* slot = runner_->impl_->Find(slot_, generation_)) {
      slot->loops = loops < 0 ? -1 : std::max(1, loops);
      slot->loopType = type;
    }
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> action) {
  if (runner_)
    if (auto* slot = runner_->impl_->Find(slot_, generation_)) slot->onComplete = std::move(action);
  return *this;
}

bool TweenHandle::IsActive() const {
  if (!runner_) return false;
  const auto* slot = runner_->impl_->Find(slot_, generation_);
  return slot && slot->TargetAlive();
}

void TweenHandle::Kill(bool complete) {
  if (runner_ && runner_->impl_->Find(slot_, generation_)) runner_->impl_->Kill(slot_, complete);
}

// --- TweenRunner ---------------------------------------------------------------------------------

TweenRunner::TweenRunner(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>(engine)) {}
TweenRunner::~TweenRunner() = default;

TweenHandle TweenRunner::HandleFor(uint32_t slot) {
  return TweenHandle(this, slot, impl_->slots[slot].generation);
}

TweenHandle TweenRunner::TweenFloat(TweenTarget target, std::function<float()> get,
                                    std::function<void(float)> set, float end, float duration) {
  const Vec4 start(get(), 0, 0, 0);
  return HandleFor(impl_->Create(std::move(target), Kind::Float, Channel::Custom, nullptr, start,
                                 Vec4(end, 0, 0, 0), duration, std::move(set)));
}

TweenHandle TweenRunner::TweenVec2(TweenTarget target, std::function<Vec2()> get,
                                   std::function<void(const Vec2&)> set, Vec2 end, float duration) {
  const Vec4 start(get(), 0, 0);
  return HandleFor(impl_->Create(std::move(target), Kind::Vec2, Channel::Custom, nullptr, start,
                                 Vec4(end, 0, 0), duration, std::move(set)));
}

TweenHandle TweenRunner::TweenVec3(TweenTarget target, std::function<Vec3()> get,
                                   std::function<void(const Vec3&)> set, Vec3 end, float duration) {
  const Vec4 start(get(), 0);
  return HandleFor(impl_->Create(std::move(target), Kind::Vec3, Channel::Custom, nullptr, start,
                                 Vec4(end, 0), duration, std::move(set)));
}

TweenHandle TweenRunner::TweenColor(TweenTarget target, std::function<Color()> get,
                                    std::function<void(const Color&)> set, Color end,
                                    float duration) {
  const Vec4 start = get();
  return HandleFor(impl_->Create(std::move(target), Kind::Color, Channel::Custom, nullptr, start,
                                 end, duration, std::move(set)));
}

TweenHandle TweenRunner::TweenRotation(TweenTarget target, std::function<Quat()> get,
                                       std::function<void(const Quat&)> set, Quat end,
                                       float duration) {
  const Vec4 start = FromQuat(get());
  return HandleFor(impl_->Create(std::move(target), Kind::Rotation, Channel::Custom, nullptr, start,
                                 FromQuat(end), duration, std::move(set)));
}

TweenHandle TweenRunner::Move(Transform& transform, Vec3 worldEnd, float duration) {
  return HandleFor(impl_->Create(transform, Kind::Vec3, Channel::Position, &transform,
                                 Vec4(transform.Position(), 0), Vec4(worldEnd, 0), duration, {}));
}

TweenHandle TweenRunner::MoveX(Transform& transform, float worldX, float duration) {
  return HandleFor(impl_->Create(transform, Kind::Float, Channel::PositionX, &transform,
                                 Vec4(transform.Position().x, 0, 0, 0), Vec4(worldX, 0, 0, 0),
                                 duration, {}));
}

TweenHandle TweenRunner::MoveY(Transform& transform, float worldY, float duration) {
  return HandleFor(impl_->Create(transform, Kind::Float, Channel::PositionY, &transform,
                                 Vec4(transform.Position().y, 0, 0, 0), Vec4(worldY, 0, 0, 0),
                                 duration, {}));
}

TweenHandle TweenRunner::LocalMove(Transform& transform, Vec3 localEnd, float duration) {
  return HandleFor(impl_->Create(transform, Kind::Vec3, Channel::LocalPosition, &transform,
                                 Vec4(transform.LocalPosition(), 0), Vec4(localEnd, 0), duration,
                                 {}));
}

TweenHandle TweenRunner::LocalMoveY(Transform& transform, float localY, float duration) {
  return HandleFor(impl_->Create(transform, Kind::Float, Channel::LocalPositionY, &transform,
                                 Vec4(transform.LocalPosition().y, 0, 0, 0), Vec4(localY, 0, 0, 0),
                                 duration, {}));
}

TweenHandle TweenRunner::Rotate(Transform& transform, Vec3 worldEulerEnd, float duration) {
  return RotateTo(transform, QuatFromEuler(worldEulerEnd), duration);
}

TweenHandle TweenRunner::RotateTo(Transform& transform, Quat worldEnd, float duration) {
  return HandleFor(impl_->Create(transform, Kind::Rotation, Channel::Rotation, &transform,
                                 FromQuat(transform.Rotation()), FromQuat(worldEnd), duration, {}));
}

TweenHandle TweenRunner::Scale(Transform& transform, Vec3 localScaleEnd, float duration) {
  return HandleFor(impl_->Create(transform, Kind::Vec3, Channel::LocalScale, &transform,
                                 Vec4(transform.LocalScale(), 0), Vec4(localScaleEnd, 0), duration,
                                 {}));
}

TweenHandle TweenRunner::SpriteColor(SpriteRenderer& renderer, Color end, float duration) {
  SpriteRenderer* target = &renderer;  // the tween stops once the renderer's life ends
  return TweenColor(
      renderer, [target] { return target->color; }, [target](const Color& c) { target->color = c; },
      end, duration);
}

TweenHandle TweenRunner::MaterialColor(const std::shared_ptr<Material>& material,
                                       std::string property, Color end, float duration) {
  if (!material) {
    engine_.GetLog().Error("tween: MaterialColor of \"" + property + "\" has no material");
    return {};
  }
  const Color start = material->GetColor(property);
  return HandleFor(impl_->Create(
      material, Kind::Color, Channel::Custom, nullptr, start, end, duration,
      std::function<void(const Color&)>([material, property = std::move(property)](const Color& c) {
        material->SetColor(property, c);
      })));
}

int TweenRunner::Kill(const TweenTarget& target, bool complete) {
  // Tweens created while killing (by completion actions) are not this call's to kill.
  const uint64_t before = impl_->nextSerial;
  int stopped = 0;
  for (uint32_t i = 0; i < impl_->slots.size(); ++i) {
    const Impl::Slot& slot = impl_->slots[i];
    if (!slot.active || slot.serial >= before || slot.identity != target.identity ||
        slot.life != target.life)
      continue;
    if (!slot.TargetAlive()) {
      impl_->Free(i);
      continue;
    }
    impl_->Kill(i, complete);
    ++stopped;
  }
  return stopped;
}

int TweenRunner::ActiveCount() const {
  int count = 0;
  for (const Impl::Slot& slot : impl_->slots) count += slot.active && slot.TargetAlive();
  return count;
}

void TweenRunner::Step(float seconds) {
  if (!(seconds > 0)) return;  // frozen time moves nothing
  const uint64_t firstNew = impl_->nextSerial;
  for (uint32_t i = 0; i < impl_->slots.size(); ++i) {
    const Impl::Slot& slot = impl_->slots[i];
    if (!slot.active || slot.serial >= firstNew) continue;
    if (!slot.TargetAlive()) {
      impl_->Free(i);  // the target is gone: stop without a word
      continue;
    }
    impl_->Advance(i, seconds);
  }
}

}  // namespace thumparo
