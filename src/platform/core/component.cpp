/*
 * Passes a component's requests on to the engine, which it reaches through its scene object:
 * enabling goes to the object lifecycle, delayed calls and sequences to the scheduler. Since
 * GetEngine() dereferences object_, the component must be attached to an object before it makes
 * such a request. Operations asked for by name are looked up under the object's exact runtime
 * class.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/engine_parts.h"
#include "platform/core/object_lifecycle.h"
#include "platform/core/scheduler.h"
#include "platform/prefs/preferences_store.h"

namespace thumparo {

Transform& Component::GetTransform() const {
  return object_->GetTransform();
}
Engine& Component::GetEngine() const {
  return object_->GetEngine();
}

void Component::SetEnabled(bool enabled) {
  EngineParts::ObjectsOf(GetEngine()).SetComponentEnabled(*this, enabled);
}

bool Component::IsActiveAndEnabled() const {
  // A component that is still listed but no longer alive answers false.
  return listed_ && IsAlive();
}

void Component::Invoke(std::string_view name, float delaySeconds) {
  EngineParts::SchedulerOf(GetEngine()).ScheduleInvoke(*this, name, delaySeconds);
}

void Component::CancelInvokes() {
  EngineParts::SchedulerOf(GetEngine()).CancelInvokes(*this);
}

bool Component::StartSequence(std::string_view name) {
  const OperationTable* table = OperationRegistry::For(typeid(*this));
  const Operation* operation = table ? table->Find(name) : nullptr;
  // A class without a table, an unknown name and an operation that is a plain call all end here.
  if (!operation || !operation->sequence) {
    const std::string label = TypeName(typeid(*this)) + ".StartSequence";
    GetLog().Error(label + ": no sequence named \"" + std::string(name) + "\"");
    GetLog().Error(label + ": " + KnownOperations(typeid(*this)));
    return false;
  }
  return StartSequence(operation->sequence(*this));
}

bool Component::StartSequence(Sequence sequence) {
  return EngineParts::SchedulerOf(GetEngine()).StartSequence(*this, std::move(sequence));
}

bool Component::CallOperation(std::string_view name, const OperationArg& arg) {
  const OperationTable* table = OperationRegistry::For(typeid(*this));
  const Operation* operation = table ? table->Find(name) : nullptr;
  // Made only for an error line: a call that goes well allocates nothing.
  const auto label = [&] { return TypeName(typeid(*this)) + "." + std::string(name); };
  if (!operation) {
    GetLog().Error(label() + ": no such operation");
    GetLog().Error(label() + ": " + KnownOperations(typeid(*this)));
    return false;
  }
  // The argument is dropped for a sequence, so its kind is not checked.
  if (operation->sequence) return StartSequence(operation->sequence(*this));
  // An argIndex of 0 accepts any argument; with argIndex 2, an argument whose index() is 1 is
  // refused.
  if (operation->argIndex != 0 && operation->argIndex != arg.index()) {
    GetLog().Error(label() + ": called with the wrong kind of argument");
    return false;
  }
  // An exception in the call is logged and swallowed, so true means the operation was run, not
  // that it succeeded.
  GetEngine().RunGuardedNamed(label, [&] { operation->call(*this, arg); });
  return true;
}

Time& Component::GetTime() const {
  return GetEngine().GetTime();
}
Log& Component::GetLog() const {
  return GetEngine().GetLog();
}
PreferencesStore& Component::GetPrefs() const {
  return GetEngine().GetPrefs();
}
Random& Component::GetRandom() const {
  return GetEngine().GetRandom();
}

}  // namespace thumparo
