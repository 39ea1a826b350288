// Scene objects: a name, a tag, an active flag, a transform and components.
//
// An object is active in the hierarchy only when it and every ancestor are active. Components
// are owned by their object; AddComponent on an active object outside a scene build runs the
// component's creation hooks at once. Objects are created and destroyed through the Engine, which
// owns them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace thumparo {

class SceneObject final : public EngineObject {
 public:
  SceneObject(Engine& engine, std::string name);
  ~SceneObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Activating runs the creation and enable hooks of everything that becomes active below;
  // deactivating runs the disable hooks and ends the timed sequences of everything below.
  void SetActive(bool active);

  Transform& GetTransform() const { return *transform_; }
  Engine& GetEngine() const { return *engine_; }
  SceneObject* Parent() const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  // The first T on this object or below it, depth first; inactive objects are skipped unless
  // `includeInactive`.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class ObjectLifecycle;
  friend class Transform;

  void AttachComponent(std::unique_ptr<Component> component, uint32_t hooks);
  void OnParentChanged();
  void RefreshActiveInHierarchy();
  // Tells the engine that activeInHierarchy_ flipped.
  void ActivityChanged();

  Engine* engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool keptAcrossLoads_ = false;
  bool destroyPending_ = false;
  bool inBuildList_ = false;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
  OperationRegistry::Ensure<T>();
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  component->type_ = &kComponentType<T>;
  T& added = *component;
  AttachComponent(std::move(component), HooksOf<T>());
  return added;
}

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& component : components_)
    if (T* found = Component::As<T>(component.get())) return found;
  return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (Transform* child : transform_->Children())
    if (T* found = child->Object().GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  if (!includeInactive && !activeInHierarchy_) return found;
  for (const auto& component : components_)
    if (T* match = Component::As<T>(component.get())) found.push_back(match);
  for (Transform* child : transform_->Children()) {
    auto below = child->Object().GetComponentsInChildren<T>(includeInactive);
    found.insert(found.end(), below.begin(), below.end());
  }
  return found;
}

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return object_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace thumparo
