// What a widget event (a click, a press, a release) calls: the bindings a scene sets, each a
// target component, an operation name and the operation's argument, then plain listeners
// added in code.
//
// Invoke() calls them in that order, each through the engine's guard, so one that fails (an
// unknown operation, a destroyed target, a listener that throws) is one error line and the
// rest still run. It works on the lists as they were, so a handler may change them or destroy
// the widget: the lists are shared and copied only when changed, so an event allocates
// nothing.
#pragma once

#include <functional>
#include <memory>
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
  void AddBinding(Ref<Component> target, std::string operation, OperationArg argument = {});
  void AddListener(std::function<void()> listener);
  void Clear() { lists_.reset(); }

  const std::vector<UiBinding>& Bindings() const;
  bool Empty() const { return !lists_; }

  // `label` names the event in error lines ("Next.onClick").
  void Invoke(Engine& engine, std::string_view label) const;
  // The same, with the name made by `label()` only when there is a line to write.
  void Invoke(Engine& engine, const std::function<std::string()>& label) const;

 private:
  struct Lists {
    std::vector<UiBinding> bindings;
    std::vector<std::function<void()>> listeners;
  };
  // A copy of the lists, to change while an Invoke may still be going through the old ones.
  Lists& Changing();

  std::shared_ptr<const Lists> lists_;  // null while empty
};

}  // namespace thumparo
