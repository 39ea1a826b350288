// The animation state machine of a figure. Game code fires named triggers; the animator remembers
// the last one and how often each was fired, and moves to the pose its controller gives the
// trigger. A trigger the controller does not know is remembered but changes no pose; so is every
// trigger while there is no controller. Firing the trigger of the pose already showing restarts a
// pose that plays once and leaves a looping one running. Poses advance on game time (time scale
// 0 holds them); a pose that plays once moves on to its return pose when its length has passed.
// The renderer blends from PreviousPose() to CurrentPose() by BlendWeight().
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/animator_controller.h"

namespace thumparo {

class Animator final : public Component {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);

  void OnFrame() override;

  // Puts the figure in the controller's entry pose; the trigger history stays.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }

  void SetTrigger(std::string_view trigger);
  const std::string& LastTrigger() const { return lastTrigger_; }  // empty before the first
  int TriggerCount(std::string_view trigger) const;

  Pose CurrentPose() const { return pose_; }
  Pose PreviousPose() const { return previousPose_; }
  float TimeInPose() const { return timeInPose_; }
  // How far one play of the current pose has got, 0 to 1 (a held pose stays at 1).
  float PoseFraction() const;
  // 0 shows the previous pose, 1 the current one.
  float BlendWeight() const;

  float speed = 1.0f;       // playback rate
  float blendTime = 0.15f;  // seconds to blend into a new pose

 private:
  void Enter(const AnimatorState* state, Pose pose, float startTime);

  std::shared_ptr<const AnimatorController> controller_;
  const AnimatorState* state_ = nullptr;  // within controller_
  Pose pose_ = Pose::Idle;
  Pose previousPose_ = Pose::Idle;
  float timeInPose_ = 0;
  // The engine's clock, found on the first frame: a crowd has an animator per member, and the
  // way there through the object and the engine costs more than the step itself.
  const Time* time_ = nullptr;
  std::string lastTrigger_;
  // How often each trigger was set: the controller's own by its states' places (a trigger set in
  // a running level counts without allocating), any other by name.
  static constexpr size_t kCountedStates = 16;
  std::array<int, kCountedStates> stateTriggerCounts_{};
  std::vector<std::pair<std::string, int>> triggerCounts_;
  void CountByName(std::string_view trigger, int count);
};

}  // namespace thumparo
