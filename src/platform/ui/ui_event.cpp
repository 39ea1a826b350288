#include "platform/ui/ui_event.h"

#include "platform/core/engine.h"

namespace thumparo {

void UiEvent::Invoke(Engine& engine, std::string_view label) const {
  const std::vector<UiBinding> bindings = bindings_;
  const std::vector<std::function<void()>> listeners = listeners_;
  for (const UiBinding& binding : bindings) {
    Component* target = binding.target.Get();
    if (!target) {
      engine.GetLog().Error(std::string(label) + ": the target of \"" + binding.operation +
                            "\" is missing");
      continue;
    }
    target->CallOperation(binding.operation, binding.argument);
  }
  for (const auto& listener : listeners)
    if (listener) engine.RunGuarded(label, listener);
}

}  // namespace thumparo
