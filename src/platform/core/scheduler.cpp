/*
 * Holds delayed work in three lists, which the frame drains in separate passes: named calls,
 * coroutines owned by components, and detached coroutines waiting on real time. The first two read
 * the scaled clock, the last the real one. The passes for named calls and real-time waits take
 * their due entries out of the list before running them, and the sequence pass fixes its count
 * first, so running work may queue more. A sequence record leaves its list at the end of
 * RunSequences or in DropAll; until then EndSequence marks it ended and frees its coroutine when
 * it can.
 */
#include "platform/core/scheduler.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace thumparo {

Scheduler::Scheduler(Engine& engine) : engine_(engine) {}

Scheduler::~Scheduler() {
  DropAll();
}

// --- Calls by name ---------------------------------------------------------------------------

void Scheduler::ScheduleInvoke(Component& target, std::string_view name, float delaySeconds) {
  const OperationTable* table = OperationRegistry::For(typeid(target));
  const Operation* operation = table ? table->Find(name) : nullptr;
  // RunInvocations passes an empty argument list, so an operation with a non-zero argIndex is
  // refused as well. Because the check is made here, a stored operation pointer is never null.
  if (!operation || !operation->call || operation->argIndex != 0) {
    const std::string label = TypeName(typeid(target)) + ".Invoke";
    engine_.GetLog().Error(label + ": no operation named \"" + std::string(name) + "\"");
    engine_.GetLog().Error(label + ": " + KnownOperations(typeid(target)));
    return;
  }
  // A negative delay counts as 0, and even then the call waits for the next RunInvocations.
  invocations_.push_back({Ref<Component>(target), operation, std::string(name),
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
  std::vector<Invocation> due;
  // Calls still waiting move to the front; behind them lie the due ones and those whose target is
  // gone. With the clock at 0.6999999, a call due at 0.7 counts as due, since the gap is below
  // kEpsilon.
  auto keep = std::stable_partition(
      invocations_.begin(), invocations_.end(),
      [&](const Invocation& i) { return i.target && i.due > now + Time::kEpsilon; });
  // Due calls are moved out before the first one runs, because a call may schedule or cancel
  // others and so change invocations_ under the loop.
  for (auto it = keep; it != invocations_.end(); ++it)
    if (it->target) due.push_back(std::move(*it));
  invocations_.erase(keep, invocations_.end());
  // Two calls due at 1.5 with orders 4 and 7 run 4 first; std::sort alone promises nothing about
  // equal times.
  std::sort(due.begin(), due.end(), [](const Invocation& a, const Invocation& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (auto& invocation : due) {
    Component* target = invocation.target.Get();
    if (!target) continue;  // destroyed by an earlier call of this frame
    engine_.RunGuarded(TypeName(typeid(*target)) + "." + invocation.name,
                       [&] { invocation.operation->call(*target, {}); });
  }
}

// --- Timed sequences -------------------------------------------------------------------------

bool Scheduler::StartSequence(Component& owner, Sequence sequence) {
  if (!sequence) return false;
  // A refused sequence still owns its coroutine, suspended before its first statement, so the
  // parameter's destructor frees it with none of the body run.
  if (!owner.IsAlive() || !owner.Object().ActiveInHierarchy()) {
    engine_.GetLog().Error(TypeName(typeid(owner)) +
                           ": a sequence couldn't be started because its object is inactive");
    return false;
  }
  // From here the record owns the coroutine frame, and EndSequence or DropAll has to destroy it.
  Sequence::Handle handle = sequence.Release();
  // Must be set before the first resume: WaitSeconds reads the clock through this pointer.
  handle.promise().engine = &engine_;
  // Each record has its own allocation, so the reference given to ResumeSequence survives when the
  // sequence starts another one and the vector grows.
  sequences_.push_back(std::make_unique<RunningSequence>(
      RunningSequence{Ref<Component>(owner), &owner.Object(), handle}));
  ResumeSequence(*sequences_.back());
  return true;
}

void Scheduler::StopSequences(const Component& owner) {
  for (auto& running : sequences_)
    if (running->owner == &owner) EndSequence(*running);
}

// Destroying a coroutine that isn't suspended is undefined, so one that stops itself is just
// marked here; ResumeSequence calls this again once it has suspended. The handle is cleared after
// the destroy, which makes further calls do nothing.
void Scheduler::EndSequence(RunningSequence& running) {
  running.ended = true;
  if (!running.running && running.handle) {
    running.handle.destroy();
    running.handle = {};
  }
}

void Scheduler::EndSequencesOfInactiveObjects() {
  for (auto& running : sequences_) {
    if (running->ended) continue;
    // The plain object pointer is followed only while the owner still exists.
    const SceneObject* object = running->owner ? running->object : nullptr;
    if (!object || !object->IsAlive() || !object->ActiveInHierarchy()) EndSequence(*running);
  }
}

void Scheduler::ResumeSequence(RunningSequence& running) {
  auto& promise = running.handle.promise();
  promise.wait = SequenceWait::None;
  running.running = true;
  running.handle.resume();
  running.running = false;
  // The coroutine suspends at its end instead of freeing itself, which is why done() and the
  // stored exception can still be read here. The owner may have died during the resume, hence the
  // name without a class.
  if (running.handle.done()) {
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
  // Sequences started during this pass land beyond count. StartSequence has already run them to
  // their first wait.
  const size_t count = sequences_.size();
  for (size_t i = 0; i < count; ++i) {
    RunningSequence& running = *sequences_[i];
    if (running.ended || !running.handle || running.running) continue;
    const auto& promise = running.handle.promise();
    // A WaitSeconds of 0 begun in frame 10 has earliestFrame 11, so it isn't due in frame 10
    // although its time has come.
    const bool due = endOfFrame ? promise.wait == SequenceWait::EndOfFrame
                                : promise.wait == SequenceWait::Seconds &&
                                      promise.earliestFrame <= time.frameCount &&
                                      promise.resumeAt <= time.time + Time::kEpsilon;
    if (due) ResumeSequence(running);
  }
  // Removal waits until the loop is over, as it shifts the indexes.
  std::erase_if(sequences_, [](const auto& running) { return !running->handle; });
}

// --- Real-time waits -------------------------------------------------------------------------

void Scheduler::QueueRealTimeWait(std::coroutine_handle<> task, int milliseconds) {
  // A wait of 250 ms asked for at real time 3.0 is due at 3.25; a negative one counts as 0.
  realTimeWaits_.push_back(
      {task, engine_.GetTime().realTime + std::max(0, milliseconds) / 1000.0, scheduleOrder_++});
}

void Scheduler::RunRealTimeWaits() {
  if (realTimeWaits_.empty()) return;
  const double now = engine_.GetTime().realTime;
  auto keep =
      std::stable_partition(realTimeWaits_.begin(), realTimeWaits_.end(),
                            [&](const RealTimeWait& w) { return w.due > now + Time::kEpsilon; });
  // Due waits leave the list before any resumes, since a resumed task may queue its next wait.
  std::vector<RealTimeWait> due(keep, realTimeWaits_.end());
  realTimeWaits_.erase(keep, realTimeWaits_.end());
  std::sort(due.begin(), due.end(), [](const RealTimeWait& a, const RealTimeWait& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  // A task that finishes frees its own frame, so its handle must not be used after resume returns.
  for (auto& wait : due) wait.task.resume();
}

// Destroying a suspended coroutine runs the destructors of its locals but no more of its body. The
// destructor calls this too; emptied lists leave a second call nothing to do.
void Scheduler::DropAll() {
  for (auto& running : sequences_)
    if (running->handle) running->handle.destroy();
  sequences_.clear();
  for (auto& wait : realTimeWaits_) wait.task.destroy();
  realTimeWaits_.clear();
}

}  // namespace thumparo
