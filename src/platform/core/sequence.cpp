#include "platform/core/sequence.h"

#include <array>
#include <cstdio>
#include <mutex>
#include <new>
#include <stdexcept>

#include "platform/core/engine.h"
#include "platform/core/engine_parts.h"
#include "platform/core/scheduler.h"

namespace thumparo {

namespace {

// Frames up to kLargest bytes, in classes of kGrain bytes; each class keeps its freed frames in a
// list threaded through their first bytes. The frames are never given back: the pool is as large
// as the most frames alive at once.
constexpr std::size_t kGrain = 64;
constexpr std::size_t kLargest = 4096;

// Room laid out once, before the first engine runs, that new frames are cut from while it lasts:
// a process's first sequences allocate nothing either.
constexpr std::size_t kFirstRoom = 256 * 1024;

struct FramePool {
  std::mutex lock;
  std::array<void*, kLargest / kGrain> freed{};
  void* roomStart = nullptr;  // held for good
  char* room = nullptr;
  std::size_t roomLeft = 0;
};

FramePool& Pool() {
  static FramePool pool;
  return pool;
}

std::size_t ClassOf(std::size_t size) {
  return (size + kGrain - 1) / kGrain - 1;
}

}  // namespace

void* CoroutineFrames::Allocate(std::size_t size) {
  if (size == 0 || size > kLargest) return ::operator new(size);
  FramePool& pool = Pool();
  const std::size_t cls = ClassOf(size);
  {
    const std::lock_guard guard(pool.lock);
    if (void* frame = pool.freed[cls]) {
      pool.freed[cls] = *static_cast<void**>(frame);
      return frame;
    }
    if (pool.roomLeft >= (cls + 1) * kGrain) {
      void* frame = pool.room;
      pool.room += (cls + 1) * kGrain;
      pool.roomLeft -= (cls + 1) * kGrain;
      return frame;
    }
  }
  return ::operator new((cls + 1) * kGrain);
}

void CoroutineFrames::Reserve() {
  FramePool& pool = Pool();
  const std::lock_guard guard(pool.lock);
  static bool reserved = false;
  if (reserved) return;
  reserved = true;
  // Left untouched until frames are cut from it, so its pages cost nothing until then.
  pool.roomStart = ::operator new(kFirstRoom);
  pool.room = static_cast<char*>(pool.roomStart);
  pool.roomLeft = kFirstRoom;
}

void CoroutineFrames::Free(void* frame, std::size_t size) noexcept {
  if (!frame) return;
  if (size == 0 || size > kLargest) {
    ::operator delete(frame);
    return;
  }
  FramePool& pool = Pool();
  const std::size_t cls = ClassOf(size);
  const std::lock_guard guard(pool.lock);
  *static_cast<void**>(frame) = pool.freed[cls];
  pool.freed[cls] = frame;
}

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
