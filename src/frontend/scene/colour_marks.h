// The colour shapes (platform/render/colour_mark.h) as the player sees them: a white shape in a
// dark rim, which reads on any colour and in any light, so the shape tells what the colour would.
//
// In the world each marked renderer gets a quad turned to the eye: a figure's stands above its
// head, a mesh's (a gate's pane) on its middle, facing the eye like the billboards and fogged as
// they are. A mark never gets smaller on the screen than a small share of the picture's height,
// so the crowds down the track keep a readable shape after their figures have shrunk to a few
// pixels. Collect() reads the scene only and needs no GL; Texture() and the destructor need the GL
// context current. On the heads-up display DrawColourBadge() puts the shape on an icon's corner.
#pragma once

#include <vector>

#include "frontend/gl/gl.h"
#include "frontend/scene/billboards.h"
#include "frontend/scene/view_frustum.h"
#include "frontend/ui/ui_draw.h"
#include "platform/math/math.h"
#include "platform/render/colour_mark.h"

namespace thumparo {

class Engine;

// The shape's picture at p in [-1, 1]² (y up), straight alpha; `pixel` is one pixel in p units.
// None is clear.
Color PaintColourShape(ColourShape shape, Vec2 p, float pixel);

// The sprite name whose picture is the shape ("colourmark1" … "colourmark4").
std::string ColourShapeSprite(ColourShape shape);

// A mark's smallest height on the screen, as a share of the picture's height.
inline constexpr float kSmallestMarkShare = 0.02f;

struct PlacedMark {
  Vec3 centre;
  float size;  // across, in world units
  ColourShape shape;
};

// How the camera sees this frame, for the marks.
struct MarkView {
  Vec3 eye;
  Vec3 right, up;       // the camera's, in the world
  float pixelsPerUnit;  // screen pixels across one unit seen one unit in front of the eye
  float screenHeight;   // in pixels
};

class ColourMarks {
 public:
  ColourMarks() = default;
  ~ColourMarks();
  ColourMarks(const ColourMarks&) = delete;
  ColourMarks& operator=(const ColourMarks&) = delete;

  // Forgets the last frame's marks (keeping the memory) and places this frame's, in the order of
  // the scene's renderers, skipping those the frustum does not see.
  void Collect(Engine& engine, const Frustum& frustum, const MarkView& view);

  const std::vector<PlacedMark>& Marks() const { return marks_; }
  // Six vertices a mark, in the order of Marks(), all drawn with Texture().
  const std::vector<QuadVertex>& Vertices() const { return vertices_; }
  // The shapes' pictures side by side, made on first use.
  GLuint Texture();

 private:
  std::vector<PlacedMark> marks_;
  std::vector<QuadVertex> vertices_;
  GLuint texture_ = 0;
};

// The shape on the lower right corner of an icon drawn over `box`; None draws nothing.
void DrawColourBadge(UiPainter& painter, const Placement& placement, const UiBox& box,
                     ColourShape shape);

}  // namespace thumparo
