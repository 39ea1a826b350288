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
#pragma once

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
  Vec2 ToCanvas(Vec2 screenPixels) const { return (screenPixels - offset) / scale; }
  Vec2 ToScreen(Vec2 canvasUnits) const { return offset + canvasUnits * scale; }
};

class Canvas final : public Component {
 public:
  static constexpr Vec2 kReferenceSize{1080, 1920};

  int sortOrder = 0;
  Vec2 referenceSize = kReferenceSize;

  // A new root object with a UiRect and a placed Canvas.
  static Canvas& Create(Engine& engine, std::string name, int sortOrder = 0);

  // A canvas inside another UI tree keeps its place there.
  void OnCreate() override;
  void Place();

  float ScaleFor(int screenWidth, int screenHeight) const {
    return MappingFor(screenWidth, screenHeight).scale;
  }
  CanvasMapping MappingFor(int screenWidth, int screenHeight) const {
    return CanvasMapping::Fit(referenceSize, screenWidth, screenHeight);
  }
  Vec2 ScreenToCanvas(Vec2 screenPixels, int screenWidth, int screenHeight) const {
    return MappingFor(screenWidth, screenHeight).ToCanvas(screenPixels);
  }
  Vec2 CanvasToScreen(Vec2 canvasUnits, int screenWidth, int screenHeight) const {
    return MappingFor(screenWidth, screenHeight).ToScreen(canvasUnits);
  }
};

}  // namespace thumparo
