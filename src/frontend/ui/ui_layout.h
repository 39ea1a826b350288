// Where the UI lands in the window, and the pure rules the UI renderer and the input feeder
// share: the letterbox of the reference canvas, window pixels to engine screen pixels, which
// part of a filled image shows, how a pressed or disabled button looks and where text sits.
//
// Window pixels come as SDL reports them: origin at the top-left, y down. Screen pixels (the
// drawable, the engine's screen) have the origin at the bottom-left, y up.
#pragma once

#include "platform/math/math.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace thumparo {

// The part of a `width` x `height` drawable the reference canvas covers (bottom-left origin):
// the largest centred rectangle of the reference's shape, with bars on two sides.
UiBox LetterboxArea(Vec2 reference, int width, int height);

// A point of a window of `windowSize` (top-left origin) in the engine's screen pixels: through
// the window's letterbox into canvas units, then out through the engine screen's own letterbox.
// Points on the bars land outside the canvas, as on a phone of that shape.
Vec2 WindowToEngine(Vec2 windowPoint, Vec2 windowSize, int engineWidth, int engineHeight,
                    Vec2 reference = Canvas::kReferenceSize);

// Whether the point `local` (0..1 across the image's rectangle, y up) shows in a filled image.
// A FillMethod::None image shows everywhere.
bool FillShows(FillMethod method, FillOrigin origin, bool clockwise, float amount, Vec2 local);

// A pressed button is drawn darker and slightly smaller; a button that cannot be used is greyed.
inline constexpr float kPressedScale = 0.94f;
Color PressedLook(Color color);
Color DisabledLook(Color color);

// Where a text block of `textSize` sits inside `box` (both in the same units), as the bottom-left
// corner of the block. Text larger than the box overflows around its aligned edge.
Vec2 AlignText(TextAlignment alignment, const UiBox& box, Vec2 textSize);

// Three spans along one axis of a nine-sliced picture: corner, stretched middle, corner. The
// on-screen corner is `border` of the picture's natural size, shrunk so both fit in `length`.
struct SliceSpans {
  float position[4];  // edges along the axis, from 0 to length
  float uv[4];        // the matching texture coordinates
};
SliceSpans SliceAxis(float length, float cornerLength, float uvBorder);

}  // namespace thumparo
