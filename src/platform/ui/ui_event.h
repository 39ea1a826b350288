// What a widget event (a click, a press, a release) calls: the bindings a scene sets, each a
// target component, an operation name and the operation's argument, then plain listeners
// added in code.
//
// Invoke() calls them in that order, each through the engine's guard, so one that fails (an
// unknown operation, a destroyed target, a listener that throws) is one error line and the
// rest still run. It works on a copy, so a handler may change the lists or destroy the widget.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/operations.h"
#include "platform/core/ref.h"

namespace thumparo {

class Component;
class Engine;

struct UiBinding {
  Ref<Component> target;
  std::string operation;
  OperationArg argument;
};

class UiEvent {
 public:
  void AddBinding(Ref<Component> target, std::string operation, OperationArg argument = {}) {
    bindings_.push_back({std::move(target), std::move(operation), std::move(argument)});
  }
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void Clear() {
    bindings_.clear();
    listeners_.clear();
  }

  const std::vector<UiBinding>& Bindings() const { return bindings_; }
  bool Empty() const { return bindings_.empty() && listeners_.empty(); }

  // `label` names the event in error lines ("Next.onClick").
  void Invoke(Engine& engine, std::string_view label) const;

 private:
  std::vector<UiBinding> bindings_;
  std::vector<std::function<void()>> listeners_;
};

}  // namespace thumparo
