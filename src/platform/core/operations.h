// Named operations of component classes: what calls by name (Invoke), sequences started by name
// and UI bindings look up. Each class declares its table once, in a static function the engine
// finds when the first component of the class is added:
//
//   static void DeclareOperations(Operations<PlayerManager>& ops) {
//     ops.Add("BackToNormalColor", &PlayerManager::BackToNormalColor);
//     ops.AddSequence("CameraShake", &CameraFollow::CameraShake);
//   }
//
// An operation takes no argument or one scene-set argument (an integer, a text or a scene
// object). Looking up an unknown name returns null; the callers log the error and, on the line
// after it, what the class does declare (KnownOperations).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>

#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace thumparo {

class Component;
class SceneObject;

using OperationArg = std::variant<std::monostate, int, std::string, Ref<SceneObject>>;

struct Operation {
  std::function<void(Component&, const OperationArg&)> call;  // plain operation
  std::function<Sequence(Component&)> sequence;               // timed sequence
  size_t argIndex = 0;  // the OperationArg alternative the operation takes
};

class OperationTable {
 public:
  const Operation* Find(std::string_view name) const;
  void Put(std::string name, Operation operation) {
    table_[std::move(name)] = std::move(operation);
  }
  // By name, in alphabetical order.
  const std::map<std::string, Operation, std::less<>>& Entries() const { return table_; }

 private:
  std::map<std::string, Operation, std::less<>> table_;
};

template <class T>
class Operations {
 public:
  explicit Operations(OperationTable& table) : table_(table) {}

  void Add(std::string name, void (T::*fn)()) {
    table_.Put(std::move(name),
               {[fn](Component& c, const OperationArg&) { (static_cast<T&>(c).*fn)(); }, {}, 0});
  }
  void Add(std::string name, void (T::*fn)(int)) {
    table_.Put(std::move(name), {[fn](Component& c, const OperationArg& a) {
                                   (static_cast<T&>(c).*fn)(std::get<int>(a));
                                 },
                                 {},
                                 1});
  }
  void Add(std::string name, void (T::*fn)(std::string)) {
    table_.Put(std::move(name), {[fn](Component& c, const OperationArg& a) {
                                   (static_cast<T&>(c).*fn)(std::get<std::string>(a));
                                 },
                                 {},
                                 2});
  }
  void Add(std::string name, void (T::*fn)(Ref<SceneObject>)) {
    table_.Put(std::move(name), {[fn](Component& c, const OperationArg& a) {
                                   (static_cast<T&>(c).*fn)(std::get<Ref<SceneObject>>(a));
                                 },
                                 {},
                                 3});
  }
  void AddSequence(std::string name, Sequence (T::*fn)()) {
    table_.Put(std::move(name), {{}, [fn](Component& c) { return (static_cast<T&>(c).*fn)(); }, 0});
  }

 private:
  OperationTable& table_;
};

// The per-class tables, keyed by the component's dynamic type.
class OperationRegistry {
 public:
  static const OperationTable* For(const std::type_info& type);

  template <class T>
  static void Ensure() {
    if constexpr (requires(Operations<T> & ops) { T::DeclareOperations(ops); }) {
      static const bool declared = [] {
        Operations<T> ops(TableFor(typeid(T)));
        T::DeclareOperations(ops);
        return true;
      }();
      (void)declared;
    }
  }

 private:
  static OperationTable& TableFor(const std::type_info& type);
};

// What a class declares, for the line after a refusal: "known operations of Scheduled: Countdown
// (sequence), Ring, Select (integer)", or "Scheduled declares no operations".
std::string KnownOperations(const std::type_info& type);

}  // namespace thumparo
