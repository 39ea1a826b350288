/*
 * Starts at most one endless tween on obj in the first frame, chosen by rotateNow and dir
 * together; a mismatched pair, such as rotateNow with dir "x", starts nothing.
 */
#include "level/obstacles.h"

#include "platform/core/engine.h"
#include "platform/tween/tween_runner.h"

namespace thumparo {

namespace {
constexpr float kTurnSeconds = 1.0f;
// Incremental loops add this to the angle already reached, so a full turn takes 30 loops, or 30
// seconds.
const Vec3 kTurnStep{0, 12, 0};
constexpr float kSlideSeconds = 2.0f;
}  // namespace

void Obstacles::OnFirstFrame() {
  TweenRunner& tweens = GetEngine().GetTweens();
  if (rotateNow && dir == "y") {
    tweens.Rotate(*obj, kTurnStep, kTurnSeconds)
        .SetEase(Ease::Flash)
        .SetLoops(-1, LoopType::Incremental);
  } else if (!rotateNow && dir == "x") {
    tweens.MoveX(*obj, kSlideX, kSlideSeconds).SetEase(Ease::Flash).SetLoops(-1, LoopType::Yoyo);
  }
}

}  // namespace thumparo
