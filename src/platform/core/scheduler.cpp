/*
 * Runs work put off until later: operations called by name after a delay, coroutine sequences
 * owned by components, and tasks waiting on real time. Calls and real-time waits take the same
 * path: they queue with a due time and a shared running order number, then a pass moves the due
 * ones to a second list, sorts them and runs them. A sequence runs its first stretch as it starts
 * and then stays in one list, where RunSequences resumes it when its wait is over and moves it to
 * a spare pool once it has ended.
 */
#include "platform/core/scheduler.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace thumparo {

Scheduler::Scheduler(Engine& engine) : engine_(engine) {
  // Room for a level's sequences from the start: the first ones a run starts allocate nothing.
  sequences_.reserve(kFirstSequences);
  invocations_.reserve(kFirstInvocations);
  dueInvocations_.reserve(kFirstInvocations);
  spareSequences_.reserve(kFirstSequences);
  for (size_t i = 0; i < kFirstSequences; ++i)
    spareSequences_.push_back(std::make_unique<RunningSequence>());
}

Scheduler::~Scheduler() {
  DropAll();
}

// --- Calls by name ---------------------------------------------------------------------------

void Scheduler::ScheduleInvoke(Component& target, std::string_view name, float delaySeconds) {
  const OperationTable* table = OperationRegistry::For(typeid(target));
  const Operation* operation = table ? table->Find(name) : nullptr;
  // Only a plain operation without an argument qualifies: a sequence leaves call empty, and an
  // argIndex above 0 means the operation expects a value that a delayed call doesn't carry.
  if (!operation || !operation->call || operation->argIndex != 0) {
    const std::string label = TypeName(typeid(target)) + ".Invoke";
    engine_.GetLog().Error(label + ": no operation named \"" + std::string(name) + "\"");
    engine_.GetLog().Error(label + ": " + KnownOperations(typeid(target)));
    return;
  }
  invocations_.push_back({Ref<Component>(target), operation,
                          engine_.GetTime().time + std::max(0.0f, delaySeconds), scheduleOrder_++});
}

void Scheduler::CancelInvokes(const Component& target) {
  std::erase_if(invocations_, [&](const Invocation& i) { return i.target == &target; });
}

void Scheduler::DropInvokesOfDestroyed() {
  std::erase_if(invocations_, [](const Invocation& i) { return !i.target; });
}

void Scheduler::RunInvocations() {
  if (invocations_.empty()) return;
  const double now = engine_.GetTime().time;
  // The due calls move out, the others close up in their order; calls of destroyed targets go.
  size_t kept = 0;
  // The kept calls slide down within the same vector; kept never passes the element being read, so
  // no unread call is overwritten.
  for (Invocation& invocation : invocations_) {
    if (!invocation.target) continue;
    if (invocation.due > now + Time::kEpsilon)
      invocations_[kept++] = std::move(invocation);
    else
      dueInvocations_.push_back(std::move(invocation));
  }
  invocations_.resize(kept);
  // Equal due times fall back to the order of scheduling: calls 0, 1 and 2 due at 2.0, 1.5 and 1.5
  // run as 1, 2, 0.
  std::sort(dueInvocations_.begin(), dueInvocations_.end(),
            [](const Invocation& a, const Invocation& b) {
              return a.due != b.due ? a.due < b.due : a.order < b.order;
            });
  // A call that schedules another adds to invocations_, not to this list, so even a zero delay
  // waits for the next pass.
  for (const Invocation& invocation : dueInvocations_) {
    Component* target = invocation.target.Get();
    if (!target) continue;  // destroyed by an earlier call of this frame
    engine_.RunGuardedNamed(
        [&] { return TypeName(typeid(*target)) + "." + std::string(invocation.operation->name); },
        [&] { invocation.operation->call(*target, {}); });
  }
  dueInvocations_.clear();
}

// --- Timed sequences -------------------------------------------------------------------------

bool Scheduler::StartSequence(Component& owner, Sequence sequence) {
  if (!sequence) return false;
  if (!owner.IsAlive() || !owner.Object().ActiveInHierarchy()) {
    engine_.GetLog().Error(TypeName(typeid(owner)) +
                           ": a sequence couldn't be started because its object is inactive");
    return false;
  }
  Sequence::Handle handle = sequence.Release();
  handle.promise().engine = &engine_;
  std::unique_ptr<RunningSequence> running;
  if (spareSequences_.empty()) {
    running = std::make_unique<RunningSequence>();
  } else {
    running = std::move(spareSequences_.back());
    spareSequences_.pop_back();
  }
  *running = RunningSequence{Ref<Component>(owner), &owner.Object(), handle};
  sequences_.push_back(std::move(running));
  // The first stretch runs before this returns and may itself start sequences. That can grow
  // sequences_, but the reference stays valid because each RunningSequence has its own allocation.
  ResumeSequence(*sequences_.back());
  return true;
}

void Scheduler::EndSequence(RunningSequence& running) {
  running.ended = true;
  // A coroutine can't be destroyed while it executes, so a sequence that is ended from inside its
  // own stretch is only flagged; ResumeSequence calls here again once it has suspended.
  if (!running.running && running.handle) {
    running.handle.destroy();
    running.handle = {};
  }
}

void Scheduler::EndSequencesOfInactiveObjects() {
  for (auto& running : sequences_) {
    if (running->ended) continue;
    // The object is a plain pointer, so it is followed only while the owner's handle still reads
    // alive.
    const SceneObject* object = running->owner ? running->object : nullptr;
    if (!object || !object->IsAlive() || !object->ActiveInHierarchy()) EndSequence(*running);
  }
}

void Scheduler::ResumeSequence(RunningSequence& running) {
  auto& promise = running.handle.promise();
  // Clears the wait just served; RunSequences resumes nothing that stands at None, so the stretch
  // has to set its next wait.
  promise.wait = SequenceWait::None;
  running.running = true;
  running.handle.resume();
  running.running = false;
  if (running.handle.done()) {
    // The error lives in the coroutine's promise, so it is reported before EndSequence destroys
    // both. The owner may have been destroyed during the stretch, hence the label without a class.
    if (promise.error) {
      const Component* owner = running.owner.Get();
      engine_.ReportFailure(owner ? TypeName(typeid(*owner)) + " sequence" : "sequence",
                            promise.error);
    }
    running.ended = true;
  }
  if (running.ended) EndSequence(running);
}

void Scheduler::RunSequences(bool endOfFrame) {
  const Time& time = engine_.GetTime();
  // Sequences started during the pass land beyond this count and have already run their first
  // stretch, so they wait for a later pass. Indexing keeps working when the vector grows.
  const size_t count = sequences_.size();
  for (size_t i = 0; i < count; ++i) {
    RunningSequence& running = *sequences_[i];
    if (running.ended || !running.handle || running.running) continue;
    const auto& promise = running.handle.promise();
    // A timed wait needs both its time and its frame: with resumeAt 3.0 and earliestFrame 41, time
    // 3.0 in frame 40 is still too early.
    const bool due = endOfFrame ? promise.wait == SequenceWait::EndOfFrame
                                : promise.wait == SequenceWait::Seconds &&
                                      promise.earliestFrame <= time.frameCount &&
                                      promise.resumeAt <= time.time + Time::kEpsilon;
    if (due) ResumeSequence(running);
  }
  // The ended ones wait for the next start, their places kept in order.
  size_t kept = 0;
  for (auto& running : sequences_) {
    if (running->handle) {
      sequences_[kept++] = std::move(running);
    } else {
      // A spare would otherwise hold on to the old owner's life token until it is reused.
      running->owner.Reset();
      spareSequences_.push_back(std::move(running));
    }
  }
  sequences_.resize(kept);
}

// --- Real-time waits -------------------------------------------------------------------------

void Scheduler::QueueRealTimeWait(std::coroutine_handle<> task, int milliseconds) {
  // A wait of 250 milliseconds asked for at real time 8.0 is due at 8.25; a negative one is due at
  // once, in the next pass.
  realTimeWaits_.push_back(
      {task, engine_.GetTime().realTime + std::max(0, milliseconds) / 1000.0, scheduleOrder_++});
}

void Scheduler::RunRealTimeWaits() {
  if (realTimeWaits_.empty()) return;
  const double now = engine_.GetTime().realTime;
  size_t kept = 0;
  for (const RealTimeWait& wait : realTimeWaits_) {
    if (wait.due > now + Time::kEpsilon)
      realTimeWaits_[kept++] = wait;
    else
      dueWaits_.push_back(wait);
  }
  realTimeWaits_.resize(kept);
  std::sort(dueWaits_.begin(), dueWaits_.end(), [](const RealTimeWait& a, const RealTimeWait& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  // A resumed task may queue a new wait (into realTimeWaits_) but never runs this pass again.
  for (size_t i = 0; i < dueWaits_.size(); ++i) dueWaits_[i].task.resume();
  dueWaits_.clear();
}

void Scheduler::DropAll() {
  // EndSequence empties each handle it destroys, so this test prevents destroying a coroutine
  // twice.
  for (auto& running : sequences_)
    if (running->handle) running->handle.destroy();
  sequences_.clear();
  for (auto& wait : realTimeWaits_) wait.task.destroy();
  realTimeWaits_.clear();
}

}  // namespace thumparo
