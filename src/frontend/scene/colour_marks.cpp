/*
 * Draws four shapes from signed distances and places them as quads over the marked renderers.
 * PaintColourShape() colours a single point; Texture() calls it for each pixel of a strip with one
 * cell per shape, and Collect() picks the cell through texture coordinates. Both sides rely on
 * shape value n lying in cell n - 1, and on the strip's first row being the bottom of the picture.
 */
#include "frontend/scene/colour_marks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "frontend/gl/gl_textures.h"
#include "frontend/scene/meshes.h"
#include "frontend/ui/sdf.h"
#include "platform/core/engine.h"
#include "platform/render/render_scene.h"
#include "platform/render/renderer.h"
#include "platform/render/skinned_renderer.h"

namespace thumparo {

namespace {

constexpr int kShapeCount = 4;  // Circle … Star, side by side in the texture
constexpr int kCellPixels = 128;
constexpr float kRim = 0.17f;  // in picture units, of 2 across
const Color kRimColor{0.07f, 0.07f, 0.1f, 1};

// Across, in units of the figure's scale, and the gap between the head and the mark.
constexpr float kFigureMarkSize = 0.72f;
constexpr float kFigureMarkGap = 0.4f;  // clear of a crown
// A mesh's mark covers this share of its smaller side.
constexpr float kMeshMarkShare = 0.45f;

// Negative inside, in picture units. The shapes stay small enough for the rim to fit in the cell:
// a star's tips reach 0.76 + 0.03 + 0.17 = 0.96 from its middle.
float ShapeDistance(ColourShape shape, Vec2 p) {
  switch (shape) {
    case ColourShape::Circle:
      return sdf::Circle(p, {0, 0}, 0.6f);
    case ColourShape::Triangle:
      // Its weight sits low, so it looks centred; rounded a little so it survives small sizes.
      return sdf::Polygon(p, {Vec2(0, 0.66f), Vec2(-0.68f, -0.5f), Vec2(0.68f, -0.5f)}) - 0.06f;
    case ColourShape::Square:
      return sdf::Box(p, {0, 0}, {0.54f, 0.54f}, 0.06f);
    case ColourShape::Star: {
      std::array<Vec2, 10> corners;
      for (int i = 0; i < 10; ++i) {
        // Starts straight up and goes round in steps of 36 degrees, even corners being tips and
        // odd ones notches.
        const float angle = std::numbers::pi_v<float> * (0.5f + 0.2f * static_cast<float>(i));
        const float radius = i % 2 == 0 ? 0.76f : 0.34f;
        corners[static_cast<size_t>(i)] = Vec2(std::cos(angle), std::sin(angle)) * radius;
      }
      // Adding to p moves the star down. Its top tip reaches 0.76 up but the lower tips only 0.61
      // down, so this brings it nearer the middle.
      return sdf::Polygon(p + Vec2(0, 0.04f), corners) - 0.03f;
    }
    case ColourShape::None:
      break;
  }
  // Far outside everything, so neither layer would leave any paint.
  return 1e9f;
}

int CellOf(ColourShape shape) {
  // Value 1 gives cell 0 and value 4 cell 3; the clamp keeps other values inside the texture.
  return std::clamp(static_cast<int>(shape) - 1, 0, kShapeCount - 1);
}

}  // namespace

Color PaintColourShape(ColourShape shape, Vec2 p, float pixel) {
  if (shape == ColourShape::None) return colors::kClear;
  const float d = ShapeDistance(shape, p);
  sdf::Layers layers(pixel);
  // The rim is the whole shape grown by kRim, so it has to go down first; the white then covers
  // all but a band 0.17 wide.
  layers.Paint(d - kRim, kRimColor);
  layers.Paint(d, colors::kWhite);
  return layers.Result();
}

std::string ColourShapeSprite(ColourShape shape) {
  return "colourmark" + std::to_string(static_cast<int>(shape));
}

ColourMarks::~ColourMarks() {
  if (texture_) glDeleteTextures(1, &texture_);
}

GLuint ColourMarks::Texture() {
  if (texture_) return texture_;
  constexpr int width = kCellPixels * kShapeCount;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * kCellPixels * 4);
  const float pixel = 2.0f / kCellPixels;
  for (int y = 0; y < kCellPixels; ++y)
    for (int x = 0; x < width; ++x) {
      const int cell = x / kCellPixels;
      // Samples pixel centres, starting afresh in each cell: x = 0 and x = 128 both give -0.992.
      const Vec2 p((static_cast<float>(x % kCellPixels) + 0.5f) * pixel - 1,
                   (static_cast<float>(y) + 0.5f) * pixel - 1);
      const Color c = PaintColourShape(static_cast<ColourShape>(cell + 1), p, pixel);
      uint8_t* out = &pixels[(static_cast<size_t>(y) * width + x) * 4];
      for (int k = 0; k < 4; ++k)
        out[k] = static_cast<uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255));
    }
  texture_ = GlTextureCache::UploadPixels(width, kCellPixels, pixels.data(), width, false);
  return texture_;
}

void ColourMarks::Collect(Engine& engine, const Frustum& frustum, const MarkView& view) {
  marks_.clear();
  vertices_.clear();
  // World size per unit of distance. With a screen 1000 pixels high and 1000 pixels per unit this
  // is 0.02, so a mark 50 units away is at least 1 unit across and covers 20 pixels.
  const float smallest =
      kSmallestMarkShare * view.screenHeight / std::max(view.pixelsPerUnit, 1e-4f);
  for (Renderer* renderer : engine.GetRender().renderers.Items()) {
    if (renderer->colourMark == ColourShape::None) continue;
    const Mat4& world = renderer->GetTransform().LocalToWorld();
    float size = 0;
    Vec3 base(world[3]);
    float lift = 0;  // from `base` to the mark's lower edge
    if (renderer->Kind() == RendererKind::Skinned) {
      const auto* figure = static_cast<const SkinnedRenderer*>(renderer);
      const float scale = LargestScale(world);
      size = kFigureMarkSize * scale;
      // The gap is added before scaling, so it grows with the figure.
      lift = (kHumanoidHeight * figure->figure.build.stature + kFigureMarkGap) * scale;
    } else {
      // The lengths of the first two columns are the x and y scales: 3 by 2 gives a mark of 0.9.
      size = kMeshMarkShare * std::min(glm::length(Vec3(world[0])), glm::length(Vec3(world[1])));
    }
    // Has to come before the minimum size is applied, which would give a renderer scaled to
    // nothing a visible mark. Written this way it also skips NaN.
    if (!(size > 0)) continue;
    const float distance = glm::length(base + Vec3(0, lift, 0) - view.eye);
    size = std::max(size, smallest * distance);
    // A figure's mark grows upwards from above its head; a mesh's about its middle.
    const Vec3 centre = base + Vec3(0, lift > 0 ? lift + size * 0.5f : 0, 0);
    // The quad's corners are only 0.71 of size from the centre, so this radius holds the whole
    // mark.
    if (!frustum.Sees(centre, size)) continue;
    marks_.push_back({centre, size, renderer->colourMark});
    const float half = size * 0.5f;
    const Vec3 r = view.right * half, u = view.up * half;
    // Cell 2, for example, spans u from 0.5 to 0.75.
    const float u0 = static_cast<float>(CellOf(renderer->colourMark)) / kShapeCount;
    const float u1 = u0 + 1.0f / kShapeCount;
    const QuadVertex a{centre - r - u, {u0, 0}, colors::kWhite},
        b{centre + r - u, {u1, 0}, colors::kWhite}, c{centre + r + u, {u1, 1}, colors::kWhite},
        d{centre - r + u, {u0, 1}, colors::kWhite};
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
  }
}

void DrawColourBadge(UiPainter& painter, const Placement& placement, const UiBox& box,
                     ColourShape shape) {
  if (shape == ColourShape::None) return;
  const Vec2 size = box.Size();
  const float side = std::min(size.x, size.y) * 0.56f;
  // Over the icon's lower right corner, a little outside it.
  const Vec2 corner(box.max.x + side * 0.12f, box.min.y - side * 0.12f);
  // With y up, min.y is the lower edge. An icon from 0 to 100 both ways gets a badge of side 56,
  // from 50.72 to 106.72 across and from -6.72 to 49.28 in height.
  const UiBox badge{{corner.x - side, corner.y}, {corner.x, corner.y + side}};
  DrawNamedSprite(painter, placement, badge, ColourShapeSprite(shape), colors::kWhite);
}

}  // namespace thumparo
