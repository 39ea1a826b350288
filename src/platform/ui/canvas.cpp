#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/ui/ui_rect.h"

namespace thumparo {

CanvasMapping CanvasMapping::Fit(Vec2 reference, int screenWidth, int screenHeight) {
  const Vec2 screen(std::max(screenWidth, 1), std::max(screenHeight, 1));
  reference = glm::max(reference, Vec2(1, 1));
  const float scale = std::min(screen.x / reference.x, screen.y / reference.y);
  return {scale, (screen - reference * scale) * 0.5f};
}

Canvas& Canvas::Create(Engine& engine, std::string name, int sortOrder) {
  SceneObject& object = engine.CreateObject(std::move(name));
  object.AddComponent<UiRect>();
  Canvas& canvas = object.AddComponent<Canvas>();
  canvas.sortOrder = sortOrder;
  canvas.Place();
  return canvas;
}

void Canvas::OnCreate() {
  const Transform* parent = GetTransform().Parent();
  if (!parent || !parent->Object().GetComponent<UiRect>()) Place();
}

void Canvas::Place() {
  const UiRect* rect = GetComponent<UiRect>();
  const Vec2 pivot = rect ? rect->Pivot() * referenceSize : referenceSize * 0.5f;
  Transform& transform = GetTransform();
  transform.SetPosition({pivot.x, pivot.y, 0});
  transform.SetRotation(kIdentityRotation);
  transform.SetLocalScale({1, 1, 1});
}

}  // namespace thumparo
