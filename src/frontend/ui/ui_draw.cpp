/*
 * Turns a box in a widget's own units, with a sprite or a string, into quads for UiPainter.
 * Placement supplies both the screen corners and the scale, and the scale decides how many pixels
 * a square picture or a text is made with. A sprite takes one of three paths: a plain tinted quad,
 * nine slices, or one centred square. Text is measured and rasterised in whole pixels by the
 * TextCache, then converted back to local units to be aligned.
 */
#include "frontend/ui/ui_draw.h"

#include <algorithm>
#include <cmath>

#include "frontend/ui/sprite_painter.h"
#include "frontend/ui/sprite_pictures.h"
#include "frontend/ui/ui_layout.h"

namespace thumparo {

namespace {

// One picture size serves sliced frames of every size on screen, because the corners are placed
// separately from the stretched middle.
constexpr int kSlicedPixels = 128;

// Doubles from 64 until the side is covered, stopping at 512: 200 pixels gives 256, 900 gives 512.
// Steps this coarse let a widget change size a little without needing another picture.
int PicturePixels(float screenSide) {
  int pixels = 64;
  while (pixels < 512 && static_cast<float>(pixels) < screenSide) pixels *= 2;
  return pixels;
}

// Bottom-left, top-left, top-right, bottom-right, the order UiPainter::Quad expects. Each corner
// is transformed on its own because the world matrix may rotate the box.
std::array<Vec2, 4> Corners(const Placement& placement, const UiBox& box) {
  return {placement.ToScreen(box.min), placement.ToScreen({box.min.x, box.max.y}),
          placement.ToScreen(box.max), placement.ToScreen({box.max.x, box.min.y})};
}

void DrawSliced(UiPainter& painter, const Placement& placement, const UiBox& box,
                const Sprite& sprite, float border, Color color, const FillMask& fill) {
  const Vec2 size = box.Size();
  const float shortest = std::min(size.x, size.y);
  // Bars keep fully round ends; panels keep corners in proportion to their natural size.
  const float natural = std::min(sprite.size.x, sprite.size.y);
  // A border of 0.45 or more rounds the whole short side. Otherwise the natural size is held to
  // 60..200 first: a border of 0.25 on a picture 300 wide and high gives a corner of 0.25 * 200 =
  // 50 units.
  const float corner =
      border >= 0.45f ? shortest * 0.5f : border * std::clamp(natural, 60.0f, 200.0f);
  const SliceSpans xs = SliceAxis(size.x, corner, border);
  const SliceSpans ys = SliceAxis(size.y, corner, border);
  const GLuint texture = painter.PictureTexture(PaintSprite(sprite, kSlicedPixels));
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      const Vec2 low(xs.position[column], ys.position[row]);
      const Vec2 high(xs.position[column + 1], ys.position[row + 1]);
      // Slices without area are skipped. A fully round bar of 200 x 20 has corners of 10, so its
      // middle row has no height and six cells are drawn.
      if (high.x - low.x <= 0 || high.y - low.y <= 0) continue;
      const UiBox cell{box.min + low, box.min + high};
      const UiBox uv{{xs.uv[column], ys.uv[row]}, {xs.uv[column + 1], ys.uv[row + 1]}};
      // low / size and high / size place the cell within the whole box, so a fill mask runs across
      // all nine cells as if they were one picture.
      painter.Quad(texture, Corners(placement, cell), uv, {low / size, high / size}, color, fill);
    }
}

}  // namespace

// The order matters: shrinkCentre is in canvas units, so the shrink comes after the world matrix
// and before the letterbox. At a shrink of 0.94 a point 100 units from the centre lands 94 from
// it.
Vec2 Placement::ToScreen(Vec2 local) const {
  Vec2 canvas(world * Vec4(local, 0, 1));
  canvas = shrinkCentre + (canvas - shrinkCentre) * shrink;
  return mapping.ToScreen(canvas);
}

// Measures the transformed unit vectors, so the scale stays right for a rotated widget too.
Vec2 Placement::PixelsPerUnit() const {
  const Vec2 origin = ToScreen({0, 0});
  return {glm::length(ToScreen({1, 0}) - origin), glm::length(ToScreen({0, 1}) - origin)};
}

void DrawSprite(UiPainter& painter, const Placement& placement, const UiBox& box,
                const SpriteRef& sprite, Color color, const FillMask& fill) {
  const Vec2 size = box.Size();
  // Written as a negated test so that a NaN size is turned away along with empty and negative
  // ones.
  if (!(size.x > 0 && size.y > 0)) return;
  const UiBox whole{{0, 0}, {1, 1}};
  // A null sprite becomes Solid, which returns below, so the later paths can dereference `sprite`.
  const PictureChoice choice = sprite ? ChoosePicture(sprite->name) : PictureChoice{Picture::Solid};
  if (choice.picture == Picture::Solid) {
    const Color tint = sprite ? sprite->tint : colors::kWhite;
    painter.Quad(painter.White(), Corners(placement, box), whole, whole, color * tint, fill);
    return;
  }
  if (const float border = PictureSliceBorder(choice.picture); border > 0) {
    DrawSliced(painter, placement, box, *sprite, border, color, fill);
    return;
  }
  // The shorter side sets the square: a 300 x 100 box gets a 100 x 100 picture in its middle. The
  // fill mask then runs over that square, not over the box.
  const float side = std::min(size.x, size.y);
  const Vec2 centre = box.Center();
  const UiBox square{centre - Vec2(side * 0.5f), centre + Vec2(side * 0.5f)};
  const Vec2 pixels = placement.PixelsPerUnit() * side;
  const GLuint texture =
      painter.PictureTexture(PaintSprite(*sprite, PicturePixels(std::max(pixels.x, pixels.y))));
  painter.Quad(texture, Corners(placement, square), whole, whole, color, fill);
}

void DrawNamedSprite(UiPainter& painter, const Placement& placement, const UiBox& box,
                     const std::string& name, Color color) {
  DrawSprite(painter, placement, box, MakeSprite(name), color);
}

// 40 pixels gives 3.6, rounded to 4; the floor of 1 keeps small text from losing its rim.
int OutlinePixels(int pixelSize) {
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixelSize) * 0.09f)));
}

float FitOneLine(TextCache& cache, const Placement& placement, const UiBox& box,
                 const std::string& text, float fontSize, bool bold, bool outline) {
  const float perUnit = placement.PixelsPerUnit().y;
  if (text.empty() || !(perUnit > 0)) return fontSize;
  const float room = box.Size().x * placement.PixelsPerUnit().x;
  // In whole pixels, as the text is drawn: each step down is at least one pixel.
  int pixelSize = static_cast<int>(std::lround(fontSize * perUnit));
  const int nominal = pixelSize;
  // Scales the size by room over width, then measures again, because glyph widths and the rim do
  // not shrink exactly in proportion. With 200 pixels of room, size 40 at 250 wide goes to 32. The
  // pixelSize - 1 bound makes each pass smaller, so the loop ends.
  while (pixelSize >= 2) {
    const int rim = outline ? OutlinePixels(pixelSize) : 0;
    const int width = cache.LineWidth(text, bold, pixelSize) + 2 * rim;
    if (static_cast<float>(width) <= room) break;
    pixelSize = std::min(pixelSize - 1, static_cast<int>(static_cast<float>(pixelSize) * room /
                                                         static_cast<float>(width)));
  }
  // An untouched size returns the caller's own value, so text that fits is not altered by the
  // rounding to pixels.
  return pixelSize == nominal ? fontSize : static_cast<float>(pixelSize) / perUnit;
}

DrawnText DrawString(UiPainter& painter, TextCache& cache, const Placement& placement,
                     const UiBox& box, const std::string& text, float fontSize, Color color,
                     TextAlignment alignment, bool bold, bool outline) {
  DrawnText drawn;
  if (text.empty() || !(fontSize > 0) || color.a <= 0) return drawn;
  const Vec2 perUnit = placement.PixelsPerUnit();
  const int pixelSize = static_cast<int>(std::lround(fontSize * perUnit.y));
  if (pixelSize < 2) return drawn;
  // Taken from the rounded size so the text keeps its asked-for height: 48 units at 0.7 pixels
  // each is 33.6, drawn at 34, and a pixel then counts as 48/34 units.
  const float unitsPerPixel = fontSize / static_cast<float>(pixelSize);
  const int roomPixels = static_cast<int>(box.Size().x / unitsPerPixel);
  const int rim = outline ? OutlinePixels(pixelSize) : 0;
  const TextTexture* texture = cache.Get(text, bold, pixelSize, roomPixels, alignment, rim);
  if (!texture) return drawn;
  // The glyphs are aligned; the rim grows out around them.
  const Vec2 size = Vec2(texture->width - 2 * rim, texture->height - 2 * rim) * unitsPerPixel;
  const Vec2 origin = AlignText(alignment, box, size);
  drawn.box = {origin, origin + size};
  drawn.drawn = true;
  const UiBox picture{origin - Vec2(static_cast<float>(rim) * unitsPerPixel),
                      origin + size + Vec2(static_cast<float>(rim) * unitsPerPixel)};
  const auto cornersOf = [&](const UiBox& b) {
    std::array<Vec2, 4> corners{placement.ToScreen(b.min), placement.ToScreen({b.min.x, b.max.y}),
                                placement.ToScreen(b.max), placement.ToScreen({b.max.x, b.min.y})};
    // Upright text lands on whole pixels, so the glyphs stay sharp.
    if (std::abs(corners[0].y - corners[3].y) < 1e-3f &&
        std::abs(corners[0].x - corners[1].x) < 1e-3f) {
      // All four corners move by the same amount, which keeps the quad's size. Rotated text skips
      // this.
      const Vec2 shift = glm::round(corners[0]) - corners[0];
      for (Vec2& corner : corners) corner += shift;
    }
    return corners;
  };
  // v runs from 1 at the bottom to 0 at the top, because the text picture's first row is its top
  // one while y points up here.
  const UiBox uv{{0, 1}, {1, 0}}, whole{{0, 0}, {1, 1}};
  if (rim > 0) {
    // The shadow is the same texture tinted black, one and a half rims lower. It is submitted
    // first so the text covers it, and it fades with the text's own alpha.
    const Vec2 drop(0, -1.5f * static_cast<float>(rim) * unitsPerPixel);
    painter.Quad(texture->texture, cornersOf({picture.min + drop, picture.max + drop}), uv, whole,
                 Color(0, 0, 0, 0.35f * color.a));
  }
  painter.Quad(texture->texture, cornersOf(picture), uv, whole, color);
  return drawn;
}

}  // namespace thumparo
