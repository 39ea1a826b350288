// Tweens of widgets, on the tweening facility: the anchored position of a UiRect (x, y or
// both) and the colour of an Image (a fade changes only the alpha). The rectangle or the image
// is the tween's target, so Kill(rect) or Kill(image) stops these and leaves the transform's
// own tweens running. They run on scaled game time like every tween.
#pragma once

#include "platform/math/math.h"
#include "platform/tween/tween_runner.h"

namespace thumparo {

class Image;
class UiRect;

TweenHandle TweenAnchorPos(TweenRunner& tweens, UiRect& rect, Vec2 end, float duration);
TweenHandle TweenAnchorPosX(TweenRunner& tweens, UiRect& rect, float x, float duration);
TweenHandle TweenAnchorPosY(TweenRunner& tweens, UiRect& rect, float y, float duration);

TweenHandle TweenImageColor(TweenRunner& tweens, Image& image, Color end, float duration);
TweenHandle FadeImage(TweenRunner& tweens, Image& image, float alpha, float duration);

}  // namespace thumparo
