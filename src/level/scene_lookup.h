// Lookups that are scene errors when they find nothing: they throw MissingReference, which the
// engine turns into one error line, ending only the operation that needed the component.
#pragma once

#include "platform/core/scene_object.h"

namespace thumparo {

template <class T>
T& RequireComponent(const SceneObject& object) {
  T* found = object.GetComponent<T>();
  if (!found) throw MissingReference(typeid(T));
  return *found;
}

inline SceneObject& ParentOf(const SceneObject& object) {
  SceneObject* parent = object.Parent();
  if (!parent) throw MissingReference(typeid(SceneObject));
  return *parent;
}

}  // namespace thumparo
