// A UI rectangle: where a widget sits inside its parent's rectangle.
//
// The anchors (0..1 of the parent's size, min and max) give a reference frame in the parent; the
// pivot (0..1 of the own size) is the point the rectangle is placed and turned by; sizeDelta is
// what the own size adds to the span between the anchors. The object's Transform stays the
// single truth for the position: its local position is the pivot's place relative to the
// parent rectangle's pivot, and AnchoredPosition() is derived from it, so moving the transform
// (a world-y tween) and setting the anchored position are the same thing seen two ways. Scale
// and rotation come from the Transform too. World positions of UI objects are canvas units.
//
// Changing anchors, pivot or size keeps the anchored positions of this rectangle and of every
// rectangle below it, the way a layout would. A rectangle without a parent rectangle measures
// from its parent's origin; the one on a Canvas object is the canvas's reference rectangle.
//
// The anchor reference (what the parents' rectangles make of the anchors) is kept between calls:
// a tween of an anchored position sets it every frame, and working it out walks up to the
// canvas. It is worked out afresh after any change of geometry, rectangle or canvas made or
// freed, change of parent anywhere, or change of its canvas's size.
#pragma once

#include <array>
#include <functional>

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace thumparo {

class Canvas;

// An axis-aligned rectangle in some local frame.
struct UiBox {
  Vec2 min{0, 0};
  Vec2 max{0, 0};
  Vec2 Size() const { return max - min; }
  Vec2 Center() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
  }
};

class UiRect final : public Component {
 public:
  UiRect() { LayoutChanged(); }
  ~UiRect() override { LayoutChanged(); }
  UiRect(const UiRect&) = delete;
  UiRect& operator=(const UiRect&) = delete;

  // Makes every kept anchor reference stale (a geometry change; a canvas made, freed or resized).
  static void LayoutChanged() { ++layoutChanges_; }
  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Vec2 Pivot() const { return pivot_; }
  Vec2 SizeDelta() const { return sizeDelta_; }
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 pivot);
  void SetSizeDelta(Vec2 sizeDelta);

  // The pivot's offset from the anchor reference point, from the transform's local position.
  Vec2 AnchoredPosition() const;
  // Moves the transform's local x and y (z stays).
  void SetAnchoredPosition(Vec2 position);
  // Sets one axis of the anchored position (0: x, 1: y), the other kept: what reading it and
  // setting it back would do, with the anchor reference worked out once.
  void SetAnchoredAxis(int axis, float value);

  // The own size in local units (before the transform's scale).
  Vec2 Size() const;
  // The rectangle relative to the pivot, in local units.
  UiBox LocalBox() const;
  // Corners in canvas units: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec3, 4> WorldCorners() const;
  Vec3 WorldCenter() const;
  // Whether a point in canvas units lies on the rectangle; never for a rectangle scaled to
  // nothing along an axis.
  bool ContainsCanvasPoint(Vec2 point) const;

  // The rectangle on the parent object, if there is one.
  UiRect* ParentRect() const;

  // Runs `change`, a change of this rectangle's size from outside (its canvas growing to the
  // screen), keeping the anchored positions at and below it as the setters do.
  void ChangeKeepingLayout(const std::function<void()>& change);

 private:
  Vec2 AnchorReference() const;
  Vec2 WorkOutAnchorReference() const;
  // The canvas on the topmost rectangle above (or at) this one, whose size the sizes hang on.
  const Canvas* RootCanvas() const;
  template <class Change>
  void KeepingLayout(Change&& change);

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};

  struct ReferenceCache {
    uint64_t layoutChanges = 0;
    uint64_t parentChanges = 0;
    const Canvas* canvas = nullptr;
    Vec2 canvasSize{0, 0};
    Vec2 reference{0, 0};
  };
  mutable ReferenceCache referenceCache_;
  static inline uint64_t layoutChanges_ = 1;
};

}  // namespace thumparo
