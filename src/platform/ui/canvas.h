// A canvas: the root of a UI tree, drawn over the 3D view at a fixed portrait reference size.
//
// Canvas units are reference pixels with the origin at the bottom-left of the reference
// rectangle, y up; every UI object's world position is in them. The reference is fitted into
// the window uniformly (never stretched) and centred, so a window of another shape shows bars
// on two sides. Canvases draw in ascending sortOrder (equal orders in creation order), so a
// higher order lies on top and is hit first.
//
// The canvas object carries the reference rectangle: Place() lays it over the canvas units
// (the rectangle's pivot over the matching point), unrotated and unscaled. It runs on creation
// and in Create(). A canvas inside another canvas's tree is laid out as one of its rectangles
// and draws and hits with that canvas; its own sort order is not used.
//
// A canvas that expands to the screen (SetExpandToScreen) grows its rectangle past the
// reference, in height on a taller screen and in width on a wider one, to the screen's own
// shape: the reference still fits whole at the same scale, no bars are left, and a widget
// anchored to an edge of the canvas sits on that edge of the screen. Growing keeps every
// widget's anchored position, as a change of size does. The UI system refits such canvases when
// the engine's screen changes size.
#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace thumparo {

class Engine;
class SceneObject;

// How canvas units lie in the window: screen = offset + canvas * scale. Screen pixels have
// the origin at the bottom-left, as the pointer reports them.
struct CanvasMapping {
  float scale = 1;
  Vec2 offset{0, 0};

  // The uniform fit of `reference` into a window; a window side below one pixel counts as one.
  static CanvasMapping Fit(Vec2 reference, int screenWidth, int screenHeight);
  // `reference` grown along one axis to the window's shape (at least the reference).
  static Vec2 Expand(Vec2 reference, int screenWidth, int screenHeight);
  Vec2 ToCanvas(Vec2 screenPixels) const { return (screenPixels - offset) / scale; }
  Vec2 ToScreen(Vec2 canvasUnits) const { return offset + canvasUnits * scale; }
};

class Canvas final : public Component {
 public:
  static constexpr Vec2 kReferenceSize{1080, 1920};

  Canvas();
  ~Canvas() override;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int sortOrder = 0;
  Vec2 referenceSize = kReferenceSize;

  // A new root object with a UiRect and a placed Canvas.
  static Canvas& Create(Engine& engine, std::string name, int sortOrder = 0);

  // A canvas inside another UI tree keeps its place there.
  void OnCreate() override;
  // A canvas switched back on fits the screen it finds.
  void OnEnable() override;
  void Place();

  // Grows the canvas to the engine's screen now, and whenever the screen changes, or back to the
  // reference size.
  void SetExpandToScreen(bool expand);
  // Refits an expanding canvas to a screen of this size; nothing for any other canvas.
  void FitScreen(int screenWidth, int screenHeight);
  // The canvas rectangle's size in canvas units: the reference, or what it expanded to.
  Vec2 Size() const { return expandToScreen_ ? size_ : referenceSize; }

  float ScaleFor(int screenWidth, int screenHeight) const {
    return MappingFor(screenWidth, screenHeight).scale;
  }
  CanvasMapping MappingFor(int screenWidth, int screenHeight) const {
    return CanvasMapping::Fit(Size(), screenWidth, screenHeight);
  }
  Vec2 ScreenToCanvas(Vec2 screenPixels, int screenWidth, int screenHeight) const {
    return MappingFor(screenWidth, screenHeight).ToCanvas(screenPixels);
  }
  Vec2 CanvasToScreen(Vec2 canvasUnits, int screenWidth, int screenHeight) const {
    return MappingFor(screenWidth, screenHeight).ToScreen(canvasUnits);
  }

 private:
  // Runs `change` (a change of Size()) keeping the widgets' anchored positions.
  void Relayout(const std::function<void()>& change);

  bool expandToScreen_ = false;
  Vec2 size_ = kReferenceSize;
};

}  // namespace thumparo
