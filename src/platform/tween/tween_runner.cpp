/*
 * Starts, configures, stops and steps tweens that live in the slots of TweenRunner::Impl. The
 * creating methods read the start value at once, pack start and end into Vec4s and pass them to
 * Impl::Create, and HandleFor wraps the resulting slot index. A TweenHandle finds its slot again
 * on each call by index and generation, while Step and Kill visit the slots by index. Handles hold
 * a plain pointer to the runner, so they must not be used after it is destroyed.
 */
#include "platform/tween/tween_runner.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_slots.h"

namespace thumparo {

using tween_detail::Channel;
using tween_detail::FromQuat;
using tween_detail::Kind;

// --- TweenHandle ---------------------------------------------------------------------------------

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (runner_)
    if (auto* slot = runner_->impl_->Find(slot_, generation_)) slot->ease = ease;
  return *this;
}

// Any negative count is stored as -1 and zero is raised to 1, so -5 becomes -1, 0 becomes 1 and 3
// stays 3.
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  if (runner_)
    if (auto* slot = runner_->impl_->Find(slot_, generation_)) {
      slot->loops = loops < 0 ? -1 : std::max(1, loops);
      slot->loopType = type;
    }
  return *this;
}

// A second call replaces the earlier action. If the tween has already ended, the action is dropped
// without being run.
TweenHandle& TweenHandle::OnComplete(InlineFunction<void()> action) {
  if (runner_)
    if (auto* slot = runner_->impl_->Find(slot_, generation_)) slot->onComplete = std::move(action);
  return *this;
}

// A slot can still be found after its target has died, because such slots are freed later by Step
// or Kill, so the target is checked too.
bool TweenHandle::IsActive() const {
  if (!runner_) return false;
  const auto* slot = runner_->impl_->Find(slot_, generation_);
  return slot && slot->TargetAlive();
}

// Impl::Kill takes an index without a generation. The Find before it keeps an old handle from
// stopping a newer tween that reuses the slot.
void TweenHandle::Kill(bool complete) {
  if (runner_ && runner_->impl_->Find(slot_, generation_)) runner_->impl_->Kill(slot_, complete);
}

// --- TweenRunner ---------------------------------------------------------------------------------

TweenRunner::TweenRunner(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>(engine)) {}
// Defined here because the header only declares Impl, and unique_ptr needs the complete type to
// destroy it.
TweenRunner::~TweenRunner() = default;

// Reads the slot's current generation, so it has to be called straight after Create, before the
// slot can pass to another tween.
TweenHandle TweenRunner::HandleFor(uint32_t slot) {
  return TweenHandle(this, slot, impl_->slots[slot].generation);
}

// The getter is called once, here, and is not kept; later changes to the value do not move the
// start. A float uses the first component of the Vec4s and the rest are zero. The other
// getter-based methods follow the same pattern.
TweenHandle TweenRunner::TweenFloat(TweenTarget target, InlineFunction<float()> get,
                                    InlineFunction<void(float)> set, float end, float duration) {
  const Vec4 start(get(), 0, 0, 0);
  return HandleFor(impl_->Create(std::move(target), Kind::Float, Channel::Custom, nullptr, start,
                                 Vec4(end, 0, 0, 0), duration, std::move(set)));
}

TweenHandle TweenRunner::TweenVec2(TweenTarget target, InlineFunction<Vec2()> get,
                                   InlineFunction<void(const Vec2&)> set, Vec2 end,
                                   float duration) {
  const Vec4 start(get(), 0, 0);
  return HandleFor(impl_->Create(std::move(target), Kind::Vec2, Channel::Custom, nullptr, start,
                                 Vec4(end, 0, 0), duration, std::move(set)));
}

TweenHandle TweenRunner::TweenVec3(TweenTarget target, InlineFunction<Vec3()> get,
                                   InlineFunction<void(const Vec3&)> set, Vec3 end,
                                   float duration) {
  const Vec4 start(get(), 0);
  return HandleFor(impl_->Create(std::move(target), Kind::Vec3, Channel::Custom, nullptr, start,
                                 Vec4(end, 0), duration, std::move(set)));
}

TweenHandle TweenRunner::TweenColor(TweenTarget target, InlineFunction<Color()> get,
                                    InlineFunction<void(const Color&)> set, Color end,
                                    float duration) {
  const Vec4 start = get();
  return HandleFor(impl_->Create(std::move(target), Kind::Color, Channel::Custom, nullptr, start,
                                 end, duration, std::move(set)));
}

TweenHandle TweenRunner::TweenRotation(TweenTarget target, InlineFunction<Quat()> get,
                                       InlineFunction<void(const Quat&)> set, Quat end,
                                       float duration) {
  const Vec4 start = FromQuat(get());
  return HandleFor(impl_->Create(std::move(target), Kind::Rotation, Channel::Custom, nullptr, start,
                                 FromQuat(end), duration, std::move(set)));
}

// The transform methods pass a channel and the transform in place of a setter, which is why the
// last argument is empty. The start is read in the same space as the end: world here, local in
// LocalMove.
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

// A quaternion holds an orientation, not a number of turns, so whole turns in the Euler angles are
// lost.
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

// The lambdas hold a raw pointer, which depends on the renderer also being passed as the target:
// its life token is what ends the tween.
TweenHandle TweenRunner::SpriteColor(SpriteRenderer& renderer, Color end, float duration) {
  SpriteRenderer* target = &renderer;  // the tween stops once the renderer's life ends
  return TweenColor(
      renderer, [target] { return target->color; }, [target](const Color& c) { target->color = c; },
      end, duration);
}

TweenHandle TweenRunner::MaterialColor(const std::shared_ptr<Material>& material,
                                       std::string property, Color end, float duration) {
  // The empty handle returned here accepts SetEase, SetLoops and OnComplete as no-ops, so a fluent
  // chain on it still works.
  if (!material) {
    engine_.GetLog().Error("tween: MaterialColor of \"" + property + "\" has no material");
    return {};
  }
  // The start colour is read before the property name is moved into the setter. The setter's copy
  // of the shared pointer is what keeps the material alive, as an asset target has no life token.
  const Color start = material->GetColor(property);
  return HandleFor(impl_->Create(material, Kind::Color, Channel::Custom, nullptr, start, end,
                                 duration,
                                 InlineFunction<void(const Color&)>(
                                     [material, property = std::move(property)](const Color& c) {
                                       material->SetColor(property, c);
                                     })));
}

int TweenRunner::Kill(const TweenTarget& target, bool complete) {
  // Tweens created while killing (by completion actions) are not this call's to kill.
  const uint64_t before = impl_->nextSerial;
  int stopped = 0;
  // Completion actions may create tweens and so change the slots, so the size is read again on
  // each turn and the slot reference is not used after Impl::Kill.
  for (uint32_t i = 0; i < impl_->slots.size(); ++i) {
    const Impl::Slot& slot = impl_->slots[i];
    // Identity alone is not enough, because a new object can be given the address of a destroyed
    // one; the life token tells them apart. For assets both tokens are null and the address
    // decides.
    if (!slot.active || slot.serial >= before || slot.identity != target.identity ||
        slot.life != target.life)
      continue;
    // A completion action run earlier in this loop may have destroyed the target. Such a tween is
    // freed without completing and is not counted.
    if (!slot.TargetAlive()) {
      impl_->Free(i);
      continue;
    }
    impl_->Kill(i, complete);
    ++stopped;
  }
  return stopped;
}

// Tweens whose target has died are left out even while they still occupy a slot.
int TweenRunner::ActiveCount() const {
  int count = 0;
  for (const Impl::Slot& slot : impl_->slots) count += slot.active && slot.TargetAlive();
  return count;
}

void TweenRunner::Step(float seconds) {
  // Written as a negation so that NaN is refused along with zero and negative times.
  if (!(seconds > 0)) return;  // frozen time moves nothing
  // Serials from here on belong to tweens created during this step. If it is 7, a completion
  // action's new tween with serial 7 is skipped below even when it lands in a slot the loop has
  // yet to reach, so it does not advance by time that passed before it existed.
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
