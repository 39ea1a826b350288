// Handles to engine objects that a scene may destroy.
//
// Every scene object and component carries a life token. A Ref<T> shares the token, so it reads
// null as soon as its object is destroyed, even though the memory lives on until the end of the
// frame. Dereferencing a null Ref throws MissingReference; the engine catches it around every hook
// and logs one error line, so a missing scene reference fails only the operation that used it.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace thumparo {

struct LifeToken {
  bool alive = true;
};

// Base of everything a scene owns and may destroy.
class EngineObject {
 public:
  EngineObject() : life_(std::make_shared<LifeToken>()) {}
  EngineObject(const EngineObject&) = delete;
  EngineObject& operator=(const EngineObject&) = delete;
  virtual ~EngineObject() { life_->alive = false; }

  bool IsAlive() const { return life_->alive; }
  const std::shared_ptr<LifeToken>& Life() const { return life_; }

 protected:
  void MarkDestroyed() { life_->alive = false; }

 private:
  std::shared_ptr<LifeToken> life_;
};

// Readable name of a type, for log lines ("PlayerManager").
std::string TypeName(const std::type_info& type);

class MissingReference : public std::runtime_error {
 public:
  explicit MissingReference(const std::type_info& type)
      : std::runtime_error("missing reference to a " + TypeName(type)) {}
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : object_(object), life_(object ? object->Life() : nullptr) {}
  Ref(T& object) : object_(&object), life_(object.Life()) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

  // The object, or null once it has been destroyed (or was never set).
  T* Get() const { return life_ && life_->alive ? object_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }

  T* operator->() const { return &Required(); }
  T& operator*() const { return Required(); }

  T& Required() const {
    T* object = Get();
    if (!object) throw MissingReference(typeid(T));
    return *object;
  }

  void Reset() {
    object_ = nullptr;
    life_.reset();
  }

  template <class U>
  bool operator==(const Ref<U>& other) const {
    return Get() == other.Get();
  }
  bool operator==(const T* other) const { return Get() == other; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

 private:
  T* object_ = nullptr;
  std::shared_ptr<LifeToken> life_;
};

}  // namespace thumparo
