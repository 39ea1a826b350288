/*
 * Builds each tween from a getter and a setter that reach the widget through a Ref. Once the
 * widget is gone, the getter returns a neutral value and the setter does nothing, so a tween that
 * outlives its widget does no harm.
 */
#include "platform/ui/ui_tweens.h"

#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"

namespace thumparo {

TweenHandle TweenAnchorPos(TweenRunner& tweens, UiRect& rect, Vec2 end, float duration) {
  Ref<UiRect> ref(rect);
  return tweens.TweenVec2(
      rect, [ref] { return ref ? ref.Get()->AnchoredPosition() : Vec2(0, 0); },
      [ref](const Vec2& value) {
        if (ref) ref.Get()->SetAnchoredPosition(value);
      },
      end, duration);
}

// Writes x alone through SetAnchoredAxis, so it can run beside TweenAnchorPosY on the same
// rectangle without either undoing the other's axis.
TweenHandle TweenAnchorPosX(TweenRunner& tweens, UiRect& rect, float x, float duration) {
  Ref<UiRect> ref(rect);
  return tweens.TweenFloat(
      rect, [ref] { return ref ? ref.Get()->AnchoredPosition().x : 0.0f; },
      [ref](float value) {
        if (ref) ref.Get()->SetAnchoredAxis(0, value);
      },
      x, duration);
}

TweenHandle TweenAnchorPosY(TweenRunner& tweens, UiRect& rect, float y, float duration) {
  Ref<UiRect> ref(rect);
  return tweens.TweenFloat(
      rect, [ref] { return ref ? ref.Get()->AnchoredPosition().y : 0.0f; },
      [ref](float value) {
        if (ref) ref.Get()->SetAnchoredAxis(1, value);
      },
      y, duration);
}

TweenHandle TweenImageColor(TweenRunner& tweens, Image& image, Color end, float duration) {
  Ref<Image> ref(image);
  return tweens.TweenColor(
      image, [ref] { return ref ? ref.Get()->color : colors::kClear; },
      [ref](const Color& value) {
        if (ref) ref.Get()->color = value;
      },
      end, duration);
}

// Leaves red, green and blue to whoever else sets them. TweenImageColor writes the alpha as well,
// so the two running together on one image would both write it.
TweenHandle FadeImage(TweenRunner& tweens, Image& image, float alpha, float duration) {
  Ref<Image> ref(image);
  return tweens.TweenFloat(
      image, [ref] { return ref ? ref.Get()->color.a : 0.0f; },
      [ref](float value) {
        if (ref) ref.Get()->color.a = value;
      },
      alpha, duration);
}

}  // namespace thumparo
