/*
 * Runs a figure's pose as a small state machine. SetTrigger and OnFrame choose a state from the
 * controller and pass it to Enter, which changes the pose, the previous pose and the clock
 * together. PoseFraction and BlendWeight derive their answers from those fields on demand. state_
 * points into the controller's list, so SetController replaces both together.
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
  controller_ = std::move(controller);
  const Pose entry = controller_ ? controller_->entryPose : Pose::Idle;
  state_ = controller_ ? controller_->ForPose(entry) : nullptr;
  pose_ = previousPose_ = entry;
  timeInPose_ = blendTime;  // already settled
}

void Animator::SetTrigger(std::string_view trigger) {
  lastTrigger_.assign(trigger);
  auto counted = std::find_if(triggerCounts_.begin(), triggerCounts_.end(),
                              [&](const auto& entry) { return entry.first == trigger; });
  if (counted == triggerCounts_.end())
    triggerCounts_.emplace_back(std::string(trigger), 1);
  else
    ++counted->second;

  const AnimatorState* state = controller_ ? controller_->ForTrigger(trigger) : nullptr;
  if (!state) return;
  if (state->pose == pose_ && state->loops) return;
  Enter(state, state->pose, 0.0f);
}

int Animator::TriggerCount(std::string_view trigger) const {
  for (const auto& [name, count] : triggerCounts_)
    if (name == trigger) return count;
  return 0;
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
  // A state that returns to its own pose is not entered again: it holds while its clock runs on.
  if (!state_ || state_->loops || state_->returnsTo == pose_ || timeInPose_ < state_->length)
    return;
  // Time past the end carries over: a 0.5 s pose caught at 0.52 s starts the next one at 0.02 s.
  const float overflow = timeInPose_ - state_->length;
  Enter(controller_->ForPose(state_->returnsTo), state_->returnsTo, overflow);
}

float Animator::PoseFraction() const {
  if (!state_ || state_->length <= 0) return 1.0f;
  if (state_->loops) return std::fmod(timeInPose_, state_->length) / state_->length;
  return std::min(1.0f, timeInPose_ / state_->length);
}

float Animator::BlendWeight() const {
  if (blendTime <= 0 || pose_ == previousPose_) return 1.0f;
  // With a blend time of 0.15 s, 0.06 s into the pose gives 0.4.
  return std::min(1.0f, timeInPose_ / blendTime);
}

}  // namespace thumparo
