/*
 * Keeps a widget's position in its Transform and derives the anchored position by subtracting an
 * anchor reference, the point that the parent's box, the anchors and the pivot make together.
 * Sizes are worked out on demand by walking up the parent rectangles, while the reference is
 * cached against counters of layout and parent changes. The setters go through KeepingLayout,
 * which reads the anchored positions before a change and writes them back after it.
 */
#include "platform/ui/ui_rect.h"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"

namespace thumparo {

namespace {

// Stops at a child without a UiRect, which matches ParentRect: a rectangle below such an object
// has no parent rectangle, so its reference does not hang on this one.
void CollectBelow(const UiRect& rect, std::vector<std::pair<Ref<UiRect>, Vec2>>& saved) {
  for (Transform* child : rect.GetTransform().Children()) {
    if (auto* childRect = child->Object().GetComponent<UiRect>()) {
      saved.emplace_back(Ref<UiRect>(childRect), childRect->AnchoredPosition());
      CollectBelow(*childRect, saved);
    }
  }
}

}  // namespace

// Every geometry change keeps the anchored positions at and below this rectangle: parents are
// put back before their children, whose reference frames hang on them.
template <class Change>
void UiRect::KeepingLayout(Change&& change) {
  const Vec2 own = AnchoredPosition();
  std::vector<std::pair<Ref<UiRect>, Vec2>> saved;
  CollectBelow(*this, saved);
  change();
  // Must come between the change and the writing back: SetAnchoredPosition reads AnchorReference,
  // which would otherwise hand out the value cached before the change.
  LayoutChanged();
  SetAnchoredPosition(own);
  for (auto& [rect, position] : saved)
    if (rect) rect->SetAnchoredPosition(position);
}

void UiRect::SetAnchors(Vec2 min, Vec2 max) {
  KeepingLayout([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}

void UiRect::SetPivot(Vec2 pivot) {
  KeepingLayout([&] { pivot_ = pivot; });
}

void UiRect::SetSizeDelta(Vec2 sizeDelta) {
  KeepingLayout([&] { sizeDelta_ = sizeDelta; });
}

void UiRect::ChangeKeepingLayout(const std::function<void()>& change) {
  KeepingLayout(change);
}

UiRect* UiRect::ParentRect() const {
  Transform* parent = GetTransform().Parent();
  return parent ? parent->Object().GetComponent<UiRect>() : nullptr;
}

Vec2 UiRect::Size() const {
  const UiRect* parent = ParentRect();
  if (!parent)
    if (const auto* canvas = GetComponent<Canvas>()) return canvas->Size();
  const Vec2 parentSize = parent ? parent->Size() : Vec2(0, 0);
  // With a parent 400 wide, anchors at 0.25 and 0.75 and a size delta of 20, the width is 400 *
  // 0.5 + 20 = 220.
  return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
}

UiBox UiRect::LocalBox() const {
  const Vec2 size = Size();
  return {-pivot_ * size, (Vec2(1, 1) - pivot_) * size};
}

Vec2 UiRect::AnchorReference() const {
  ReferenceCache& cache = referenceCache_;
  // The layout counter is compared first because freeing a canvas raises it, so the kept pointer
  // is followed only while it still holds. The counter starts at 1 and a new cache at 0, so the
  // first call works the reference out.
  if (cache.layoutChanges == layoutChanges_ && cache.parentChanges == Transform::ParentChanges() &&
      (!cache.canvas || cache.canvas->Size() == cache.canvasSize))
    return cache.reference;
  cache.reference = WorkOutAnchorReference();
  cache.canvas = RootCanvas();
  cache.canvasSize = cache.canvas ? cache.canvas->Size() : Vec2(0, 0);
  cache.layoutChanges = layoutChanges_;
  cache.parentChanges = Transform::ParentChanges();
  return cache.reference;
}

const Canvas* UiRect::RootCanvas() const {
  const UiRect* root = this;
  while (const UiRect* parent = root->ParentRect()) root = parent;
  return root->GetComponent<Canvas>();
}

// Where the pivot sits, relative to the parent's pivot, when the anchored position is zero.
Vec2 UiRect::WorkOutAnchorReference() const {
  const UiRect* parent = ParentRect();
  if (!parent) return {0, 0};
  const UiBox parentBox = parent->LocalBox();
  const Vec2 parentSize = parentBox.Size();
  const Vec2 low = parentBox.min + anchorMin_ * parentSize;
  const Vec2 high = parentBox.min + anchorMax_ * parentSize;
  // For a parent 200 wide with its pivot in the middle, both anchors at 1 give low = high = 100,
  // the right edge; anchors 0 and 1 with a pivot of 0.5 give 0.
  return low + (high - low) * pivot_;
}

Vec2 UiRect::AnchoredPosition() const {
  return Vec2(GetTransform().LocalPosition()) - AnchorReference();
}

void UiRect::SetAnchoredPosition(Vec2 position) {
  Transform& transform = GetTransform();
  const Vec2 local = AnchorReference() + position;
  transform.SetLocalPosition({local.x, local.y, transform.LocalPosition().z});
}

void UiRect::SetAnchoredAxis(int axis, float value) {
  Transform& transform = GetTransform();
  const Vec2 reference = AnchorReference();
  Vec2 anchored = Vec2(transform.LocalPosition()) - reference;
  anchored[axis] = value;
  const Vec2 local = reference + anchored;
  transform.SetLocalPosition({local.x, local.y, transform.LocalPosition().z});
}

std::array<Vec3, 4> UiRect::WorldCorners() const {
  const UiBox box = LocalBox();
  const Transform& transform = GetTransform();
  return {transform.TransformPoint({box.min.x, box.min.y, 0}),
          transform.TransformPoint({box.min.x, box.max.y, 0}),
          transform.TransformPoint({box.max.x, box.max.y, 0}),
          transform.TransformPoint({box.max.x, box.min.y, 0})};
}

Vec3 UiRect::WorldCenter() const {
  const Vec2 center = LocalBox().Center();
  return GetTransform().TransformPoint({center.x, center.y, 0});
}

// Solved in the canvas plane, so a depth scale of 0 (a widget grown from nothing) is harmless.
bool UiRect::ContainsCanvasPoint(Vec2 point) const {
  const Mat4& world = GetTransform().LocalToWorld();
  const Vec2 axisX(world[0]), axisY(world[1]), origin(world[3]);
  const float determinant = axisX.x * axisY.y - axisY.x * axisX.y;
  if (std::abs(determinant) < 1e-12f) return false;
  const Vec2 offset = point - origin;
  // Inverts the two-by-two matrix of the axes. With axes (2, 0) and (0, 2), origin (10, 10) and
  // point (14, 10), the offset is (4, 0), the determinant 4 and the local point (2, 0).
  const Vec2 local((offset.x * axisY.y - axisY.x * offset.y) / determinant,
                   (axisX.x * offset.y - offset.x * axisX.y) / determinant);
  return LocalBox().Contains(local);
}

}  // namespace thumparo
