#include "platform/render/figure_reaction.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace thumparo {

void FigureReaction::Feel(FigureMood feeling, double now, double seconds) {
  mood = feeling;
  moodUntil = now + std::max(seconds, 0.0);
}

void FigureReaction::Bounce(double now, float amount) {
  bounceAt = now;
  bounce = std::clamp(amount, -0.5f, 0.5f);
}

FigureMood FigureReaction::MoodAt(double now) const {
  return now < moodUntil ? mood : FigureMood::Neutral;
}

float FigureReaction::StretchAt(double now) const {
  const double t = now - bounceAt;
  if (!(t >= 0 && t < kBounceSeconds)) return 0;
  // One and a half swings, dying away to nothing at the end: a stretch overshoots into a squash
  // and back, as rubber does.
  const float f = static_cast<float>(t / kBounceSeconds);
  const float fade = (1 - f) * (1 - f);
  return bounce * fade * std::cos(3 * std::numbers::pi_v<float> * f);
}

Vec3 StretchScale(float stretch) {
  const float tall = std::max(1 + stretch, 0.2f);
  const float wide = 1 / std::sqrt(tall);
  return {wide, tall, wide};
}

}  // namespace thumparo
