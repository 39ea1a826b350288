/*
 * Keeps bindings and listeners in one shared snapshot. Adding replaces it with a changed copy,
 * while Invoke goes on with the snapshot it started from.
 */
#include "platform/ui/ui_event.h"

#include "platform/core/engine.h"

namespace thumparo {

UiEvent::Lists& UiEvent::Changing() {
  auto changed = lists_ ? std::make_shared<Lists>(*lists_) : std::make_shared<Lists>();
  lists_ = changed;
  return *changed;
}

void UiEvent::AddBinding(Ref<Component> target, std::string operation, OperationArg argument) {
  Changing().bindings.push_back({std::move(target), std::move(operation), std::move(argument)});
}

void UiEvent::AddListener(std::function<void()> listener) {
  Changing().listeners.push_back(std::move(listener));
}

const std::vector<UiBinding>& UiEvent::Bindings() const {
  static const std::vector<UiBinding> kNone;
  return lists_ ? lists_->bindings : kNone;
}

void UiEvent::Invoke(Engine& engine, std::string_view label) const {
  // The view is captured uncopied, which holds because the lambda is used only within this call.
  Invoke(engine, [label] { return std::string(label); });
}

void UiEvent::Invoke(Engine& engine, const std::function<std::string()>& label) const {
  // This reference keeps the lists alive if a handler clears or destroys the event.
  const std::shared_ptr<const Lists> lists = lists_;
  if (!lists) return;
  for (const UiBinding& binding : lists->bindings) {
    // Looked up just before its call, since an earlier handler may have destroyed the target.
    Component* target = binding.target.Get();
    if (!target) {
      engine.GetLog().Error(label() + ": the target of \"" + binding.operation + "\" is missing");
      continue;
    }
    target->CallOperation(binding.operation, binding.argument);
  }
  for (const auto& listener : lists->listeners)
    if (listener) engine.RunGuardedNamed(label, listener);
}

}  // namespace thumparo
