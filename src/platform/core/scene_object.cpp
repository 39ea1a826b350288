/*
 * Builds a scene object around its transform and keeps its derived active flag in step with its
 * own flag and its ancestors. A change of flag or parent refreshes the whole subtree first, and
 * only a flip of this object's derived flag goes on to ObjectLifecycle, which runs or defers the
 * hooks.
 */
#include "platform/core/scene_object.h"

#include "platform/core/engine_parts.h"
#include "platform/core/object_lifecycle.h"

namespace thumparo {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)) {
  auto transform = std::make_unique<Transform>();
  transform_ = transform.get();
  transform_->object_ = this;
  transform_->type_ = &kComponentType<Transform>;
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
  EngineParts::ObjectsOf(*engine_).NoteActiveSelfChanged(*this);
  const bool was = activeInHierarchy_;
  RefreshActiveInHierarchy();
  // Under an inactive parent the own flag changes without a flip here, so no hook runs.
  if (was == activeInHierarchy_ || !IsAlive()) return;
  ActivityChanged();
}

void SceneObject::RefreshActiveInHierarchy() {
  const SceneObject* parent = Parent();
  // The parent's flag must be current before a child reads it, so the walk goes top down: own
  // flags true, false, true along a chain give true, false, false.
  activeInHierarchy_ = activeSelf_ && (!parent || parent->activeInHierarchy_);
  for (Transform* child : transform_->Children()) child->Object().RefreshActiveInHierarchy();
}

void SceneObject::OnParentChanged() {
  const bool was = activeInHierarchy_;
  RefreshActiveInHierarchy();
  if (was == activeInHierarchy_) return;
  ActivityChanged();
}

void SceneObject::ActivityChanged() {
  ObjectLifecycle& objects = EngineParts::ObjectsOf(*engine_);
  if (objects.Building()) {
    objects.NoteBuilt(*this);
  } else if (activeInHierarchy_) {
    objects.ActivateTree(*this);
  } else {
    objects.DeactivateTree(*this);
  }
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component, uint32_t hooks) {
  Component& attached = *component;
  // Owner and hooks are set before the report below, which may run OnCreate at once.
  attached.object_ = this;
  attached.hooks_ = hooks;
  components_.push_back(std::move(component));
  EngineParts::ObjectsOf(*engine_).OnComponentAttached(*this, attached);
}

}  // namespace thumparo
