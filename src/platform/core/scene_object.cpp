#include "platform/core/scene_object.h"

#include "platform/core/engine.h"

namespace thumparo {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)) {
  auto transform = std::make_unique<Transform>();
  transform_ = transform.get();
  transform_->object_ = this;
  components_.push_back(std::move(transform));
}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Parent() const {
  Transform* parent = transform_->Parent();
  return parent ? &parent->Object() : nullptr;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  const bool was = activeInHierarchy_;
  RefreshActiveInHierarchy();
  if (was == activeInHierarchy_ || !IsAlive()) return;
  if (engine_->Building()) {
    engine_->NoteBuilt(*this);
  } else if (activeInHierarchy_) {
    engine_->ActivateTree(*this);
  } else {
    engine_->DeactivateTree(*this);
  }
}

void SceneObject::RefreshActiveInHierarchy() {
  const SceneObject* parent = Parent();
  activeInHierarchy_ = activeSelf_ && (!parent || parent->activeInHierarchy_);
  for (Transform* child : transform_->Children()) child->Object().RefreshActiveInHierarchy();
}

void SceneObject::OnParentChanged() {
  const bool was = activeInHierarchy_;
  RefreshActiveInHierarchy();
  if (was == activeInHierarchy_) return;
  if (engine_->Building()) {
    engine_->NoteBuilt(*this);
  } else if (activeInHierarchy_) {
    engine_->ActivateTree(*this);
  } else {
    engine_->DeactivateTree(*this);
  }
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component, uint32_t hooks) {
  Component& attached = *component;
  attached.object_ = this;
  attached.hooks_ = hooks;
  components_.push_back(std::move(component));
  engine_->OnComponentAttached(*this, attached);
}

}  // namespace thumparo
