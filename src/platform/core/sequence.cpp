/*
 * Links coroutine waits to the engine: a timed wait notes in its promise when it may resume, while
 * a real-time wait puts its handle in the current engine's queue.
 */
#include "platform/core/sequence.h"

#include <cstdio>
#include <stdexcept>

#include "platform/core/engine_parts.h"

namespace thumparo {

void WaitSeconds::await_suspend(Sequence::Handle handle) const {
  auto& promise = handle.promise();
  const Time& time = promise.engine->GetTime();
  promise.wait = SequenceWait::Seconds;
  // Two seconds asked for at time 5 gives 7; a negative wait counts as 0.
  promise.resumeAt = time.time + (seconds > 0 ? seconds : 0.0f);
  promise.earliestFrame = time.frameCount + 1;
}

void WaitRealMs::await_suspend(std::coroutine_handle<> handle) const {
  Engine* engine = Engine::Current();
  // An exception leaving await_suspend is rethrown inside the waiting coroutine.
  if (!engine) throw std::logic_error("a real-time wait needs a running engine");
  EngineParts::SchedulerOf(*engine).QueueRealTimeWait(handle, milliseconds);
}

void AsyncTask::promise_type::unhandled_exception() noexcept {
  if (Engine* engine = Engine::Current()) {
    engine->ReportFailure("async task", std::current_exception());
  } else {
    std::fputs("async task failed with no engine running\n", stderr);
  }
}

}  // namespace thumparo
