#include "platform/tween/tween_runner.h"

namespace thumparo {

// The tweens themselves come with the tweening facility; until then nothing animates.
struct TweenRunner::Impl {};

TweenRunner::TweenRunner(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {}
TweenRunner::~TweenRunner() = default;

void TweenRunner::Step(float seconds) { (void)seconds; }

}  // namespace thumparo
