/*
 * Keeps a canvas's size and place in step with the screen. The size comes from fitting the
 * reference into the window, and both the rectangle layout and the pixel mapping read it through
 * Size(). Changes to size_ therefore go through Relayout, which lets the UiRect restore anchored
 * positions before Place moves the root.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/ui/ui_rect.h"

namespace thumparo {

CanvasMapping CanvasMapping::Fit(Vec2 reference, int screenWidth, int screenHeight) {
  const Vec2 screen(std::max(screenWidth, 1), std::max(screenHeight, 1));
  reference = glm::max(reference, Vec2(1, 1));
  // The tighter axis decides: 1080x1920 in a 1080x2400 window gives min(1, 1.25) = 1 and an offset
  // of (0, 240).
  const float scale = std::min(screen.x / reference.x, screen.y / reference.y);
  return {scale, (screen - reference * scale) * 0.5f};
}

Vec2 CanvasMapping::Expand(Vec2 reference, int screenWidth, int screenHeight) {
  reference = glm::max(reference, Vec2(1, 1));
  const Vec2 screen(std::max(screenWidth, 1), std::max(screenHeight, 1));
  const float scale = Fit(reference, screenWidth, screenHeight).scale;
  // In that same window the result is 1080x2400; the max keeps rounding from shrinking the fitted
  // axis below the reference.
  return glm::max(screen / scale, reference);
}

// The rectangles below a canvas keep their anchor references by it.
Canvas::Canvas() {
  UiRect::LayoutChanged();
}

Canvas::~Canvas() {
  UiRect::LayoutChanged();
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

void Canvas::OnEnable() {
  FitScreen(GetEngine().ScreenWidth(), GetEngine().ScreenHeight());
}

void Canvas::Place() {
  const UiRect* rect = GetComponent<UiRect>();
  const Vec2 pivot = rect ? rect->Pivot() * Size() : Size() * 0.5f;
  Transform& transform = GetTransform();
  transform.SetPosition({pivot.x, pivot.y, 0});
  transform.SetRotation(kIdentityRotation);
  transform.SetLocalScale({1, 1, 1});
}

void Canvas::SetExpandToScreen(bool expand) {
  if (expand == expandToScreen_) return;
  const Vec2 size = expand ? CanvasMapping::Expand(referenceSize, GetEngine().ScreenWidth(),
                                                   GetEngine().ScreenHeight())
                           : referenceSize;
  Relayout([&] {
    expandToScreen_ = expand;
    size_ = size;
  });
}

void Canvas::FitScreen(int screenWidth, int screenHeight) {
  if (!expandToScreen_) return;
  const Vec2 size = CanvasMapping::Expand(referenceSize, screenWidth, screenHeight);
  if (size == size_) return;
  Relayout([&] { size_ = size; });
}

void Canvas::Relayout(const std::function<void()>& change) {
  UiRect* rect = GetComponent<UiRect>();
  // A rectangle with a parent takes its size from that parent, not from this canvas, so there are
  // no positions to restore.
  if (!rect || rect->ParentRect()) {
    change();
    UiRect::LayoutChanged();
    return;
  }
  rect->ChangeKeepingLayout(change);
  // The pivot's point moves with the size: a centred pivot goes from y 960 to 1200 when the height
  // grows from 1920 to 2400.
  Place();
}

}  // namespace thumparo
