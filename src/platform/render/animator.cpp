/*
 * Runs a figure's pose state machine. SetTrigger and OnFrame change pose through Enter, which
 * records the pose left behind and where in the new one to start. PoseFraction and BlendWeight
 * both derive from timeInPose_, so one clock drives play and blend. state_ points into the
 * controller's states, so SetController replaces the two together. Trigger counts are split
 * between an array by state and a list by name, which TriggerCount adds up.
 */
#include "platform/render/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace thumparo {

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
  SetController(std::move(controller));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  // The counts kept by the old controller's places go by name from here on.
  for (size_t i = 0; controller_ && i < controller_->states.size() && i < kCountedStates; ++i)
    if (stateTriggerCounts_[i] > 0)
      CountByName(controller_->states[i].trigger, stateTriggerCounts_[i]);
  stateTriggerCounts_.fill(0);
  controller_ = std::move(controller);
  const Pose entry = controller_ ? controller_->entryPose : Pose::Idle;
  state_ = controller_ ? controller_->ForPose(entry) : nullptr;
  pose_ = previousPose_ = entry;
  timeInPose_ = blendTime;  // already settled
}

void Animator::SetTrigger(std::string_view trigger) {
  lastTrigger_.assign(trigger);
  const AnimatorState* state = controller_ ? controller_->ForTrigger(trigger) : nullptr;
  // The state's index in the vector, valid because ForTrigger points into it. Indexes 0 to 15 have
  // an array slot; a state at 16 or beyond is counted by name.
  const size_t place = state ? static_cast<size_t>(state - controller_->states.data()) : 0;
  if (state && place < kCountedStates)
    ++stateTriggerCounts_[place];
  else
    CountByName(trigger, 1);
  if (!state) return;
  if (state->pose == pose_ && state->loops) return;
  Enter(state, state->pose, 0.0f);
}

void Animator::CountByName(std::string_view trigger, int count) {
  auto counted = std::find_if(triggerCounts_.begin(), triggerCounts_.end(),
                              [&](const auto& entry) { return entry.first == trigger; });
  if (counted == triggerCounts_.end())
    triggerCounts_.emplace_back(std::string(trigger), count);
  else
    counted->second += count;
}

int Animator::TriggerCount(std::string_view trigger) const {
  int total = 0;
  const AnimatorState* state = controller_ ? controller_->ForTrigger(trigger) : nullptr;
  const size_t place = state ? static_cast<size_t>(state - controller_->states.data()) : 0;
  if (state && place < kCountedStates) total += stateTriggerCounts_[place];
  for (const auto& [name, count] : triggerCounts_)
    if (name == trigger) total += count;
  return total;
}

void Animator::Enter(const AnimatorState* state, Pose pose, float startTime) {
  previousPose_ = pose_;
  pose_ = pose;
  state_ = state;
  timeInPose_ = startTime;
}

void Animator::OnFrame() {
  if (!time_) time_ = &GetTime();
  timeInPose_ += time_->frameTime * speed;
  if (!state_ || state_->loops || state_->returnsTo == pose_ || timeInPose_ < state_->length)
    return;
  // Carries the excess into the next pose so that timing does not drift: a 0.5 s punch found at
  // 0.52 s starts its return pose at 0.02 s.
  const float overflow = timeInPose_ - state_->length;
  Enter(controller_->ForPose(state_->returnsTo), state_->returnsTo, overflow);
}

float Animator::PoseFraction() const {
  if (!state_ || state_->length <= 0) return 1.0f;
  if (state_->loops) return std::fmod(timeInPose_, state_->length) / state_->length;
  return std::min(1.0f, timeInPose_ / state_->length);
}

float Animator::BlendWeight() const {
  // Restarting the pose already showing makes both poses equal, so it counts as fully blended at
  // once.
  if (blendTime <= 0 || pose_ == previousPose_) return 1.0f;
  return std::min(1.0f, timeInPose_ / blendTime);
}

}  // namespace thumparo
