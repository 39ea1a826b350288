// Drawing one picture or one string in a widget's rectangle: the shared pieces of the UI
// renderer and the advert overlays. A Placement carries a widget's rectangle from its own units
// to drawable pixels: the widget's world matrix (canvas units), the pressed-button shrink about
// the button's centre, then the canvas's letterbox.
#pragma once

#include <string>

#include "frontend/ui/text_cache.h"
#include "frontend/ui/ui_painter.h"
#include "platform/math/math.h"
#include "platform/render/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace thumparo {

struct Placement {
  Mat4 world{1};
  CanvasMapping mapping;
  float shrink = 1;  // a pressed button's scale, about `shrinkCentre` (canvas units)
  Vec2 shrinkCentre{0, 0};

  Vec2 ToScreen(Vec2 local) const;
  // Drawable pixels per local unit along each axis.
  Vec2 PixelsPerUnit() const;
};

// The sprite over `box` (local units) in `color`; no sprite draws a plain rectangle. Rounded
// frames (panels, buttons, bars) are nine-sliced so their corners stay round; other pictures
// keep their square shape, centred in the box.
void DrawSprite(UiPainter& painter, const Placement& placement, const UiBox& box,
                const SpriteRef& sprite, Color color, const FillMask& fill = {});
// The same for a picture named in code (the adverts' own drawings).
void DrawNamedSprite(UiPainter& painter, const Placement& placement, const UiBox& box,
                     const std::string& name, Color color);

struct DrawnText {
  UiBox box;  // where the text went, local units
  bool drawn = false;
};

// `text` in `box`, `fontSize` local units high, wrapped to the box's width when too wide. An
// outlined text has a dark rim about an eleventh of its height wide and a soft shadow below;
// the glyphs sit where they would without.
DrawnText DrawString(UiPainter& painter, TextCache& cache, const Placement& placement,
                     const UiBox& box, const std::string& text, float fontSize, Color color,
                     TextAlignment alignment, bool bold, bool outline = false);

// The font size, at most `fontSize` local units, at which `text` stays on one line inside the
// width of `box`, its rim included: what a best-fit label is drawn at.
float FitOneLine(TextCache& cache, const Placement& placement, const UiBox& box,
                 const std::string& text, float fontSize, bool bold, bool outline);

// The rim width of outlined text of `pixelSize`, in pixels.
int OutlinePixels(int pixelSize);

}  // namespace thumparo
