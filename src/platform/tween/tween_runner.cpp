#include "platform/tween/tween_runner.h"

namespace thumparo {

TweenRunner::TweenRunner(Engine& engine) : engine_(engine) {}
TweenRunner::~TweenRunner() = default;

void TweenRunner::Step(float seconds) {
  (void)seconds;
}

}  // namespace thumparo
