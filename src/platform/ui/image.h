// An image widget: a sprite drawn over its UiRect in a colour, optionally only partly filled
// (progress bars, meters).
//
// The fill amount is kept in [0, 1]: a larger value shows a full image, a smaller or NaN one an
// empty image. Horizontal fills grow from the left (or from the right with FillOrigin::Right),
// vertical ones from the bottom (or the top), radial ones sweep from the origin's side around
// the centre. With raycastTarget the image catches the pointer, so it blocks what lies under it.
#pragma once

#include "platform/core/component.h"
#include "platform/math/math.h"
#include "platform/render/colour_mark.h"
#include "platform/render/sprite.h"

namespace thumparo {

enum class FillMethod { None, Horizontal, Vertical, Radial };
enum class FillOrigin { Left, Bottom, Right, Top };

class Image final : public Component {
 public:
  SpriteRef sprite;
  Color color = colors::kWhite;
  bool raycastTarget = true;
  FillMethod fillMethod = FillMethod::None;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;                   // radial fills only
  ColourShape colourMark = ColourShape::None;  // drawn on its lower right corner

  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

 private:
  float fillAmount_ = 1;
};

}  // namespace thumparo
