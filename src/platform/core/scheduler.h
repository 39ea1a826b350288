// The engine's scheduler: calls by name, timed sequences and real-time waits.
//
// Order: the frame runs due calls by name, then due timed sequences (after OnFrame), then, after
// drawing, the sequences waiting for the end of the frame, then the due real-time waits. Within a
// pass, calls and waits run earliest due time first, ties in the order they were asked for;
// sequences resume in the order they were started. Work added during a pass waits for the next
// one.
//
// Lifetime: a call by name goes with its target component; a sequence ends when its object is
// deactivated or destroyed (its coroutine frame is freed at once, or as soon as it stops running)
// and stands still while the time scale is 0, as calls do. A real-time wait counts real time and
// belongs to no component; the engine resumes it on the thread that steps it.
//
// Failures: an unknown operation name is an error line followed by the class's known operations;
// a call or a sequence that throws is one error line naming the class, and only that work ends.
//
// Memory: once its lists have grown, running due calls, sequences and waits allocates nothing,
// and neither do asking for a call or starting a sequence: a sequence's coroutine frame takes the
// memory of one that ended (sequence.h).
#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace thumparo {

class Component;
class Engine;
class SceneObject;
struct Operation;

class Scheduler {
 public:
  explicit Scheduler(Engine& engine);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // --- Calls by name (argument-less operations) --------------------------------------------
  void ScheduleInvoke(Component& target, std::string_view name, float delaySeconds);
  void CancelInvokes(const Component& target);
  // Forgets the calls whose target is gone (a scene load).
  void DropInvokesOfDestroyed();

  // --- Timed sequences -------------------------------------------------------------------
  // Runs the sequence up to its first wait at once. Refused with an error line (false) when the
  // owner's object is inactive.
  bool StartSequence(Component& owner, Sequence sequence);
  // Ends the sequences whose owner is gone or whose object is inactive or destroyed.
  void EndSequencesOfInactiveObjects();

  // --- Real-time waits -------------------------------------------------------------------
  void QueueRealTimeWait(std::coroutine_handle<> task, int milliseconds);

  // --- The frame's passes ----------------------------------------------------------------
  void RunInvocations();
  void RunSequences(bool endOfFrame);
  void RunRealTimeWaits();

  // Frees every sequence and real-time wait without resuming it (the engine is going).
  void DropAll();

 private:
  struct Invocation {
    Ref<Component> target;
    const Operation* operation;
    double due;
    uint64_t order;
  };
  struct RunningSequence {
    Ref<Component> owner;
    SceneObject* object;
    Sequence::Handle handle;
    bool running = false;
    bool ended = false;
  };
  struct RealTimeWait {
    std::coroutine_handle<> task;
    double due;
    uint64_t order;
  };

  void EndSequence(RunningSequence& running);
  void ResumeSequence(RunningSequence& running);

  Engine& engine_;
  static constexpr size_t kFirstInvocations = 32;
  std::vector<Invocation> invocations_;
  std::vector<Invocation> dueInvocations_;  // the pass under way
  static constexpr size_t kFirstSequences = 32;
  std::vector<std::unique_ptr<RunningSequence>> sequences_;
  std::vector<std::unique_ptr<RunningSequence>> spareSequences_;  // ended, kept for reuse
  std::vector<RealTimeWait> realTimeWaits_;
  std::vector<RealTimeWait> dueWaits_;  // the pass under way
  uint64_t scheduleOrder_ = 0;
};

}  // namespace thumparo
