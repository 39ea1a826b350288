// How a figure reacts to what happens to it: the face it pulls and the spring of its body. The
// game sets it on a SkinnedRenderer at the moment something happens, in seconds of the game's
// clock; the front end reads it each frame and draws the face and the squash. Setting it changes
// nothing else in the game.
//
// A mood holds until its end, then the face is neutral again (a mood held for ever, like a beaten
// figure's dizziness, stays). A bounce springs the figure about its feet: a positive amount
// stretches it tall first (a growth), a negative one squashes it flat first (a landing, a shrink);
// it rings down within kBounceSeconds and is at rest from then on. Its width makes up for its
// height, so the figure keeps its volume.
#pragma once

#include <limits>

#include "platform/math/math.h"

namespace thumparo {

enum class FigureMood { Neutral, Grin, Wince, Dizzy };

inline constexpr double kBounceSeconds = 0.45;

struct FigureReaction {
  FigureMood mood = FigureMood::Neutral;
  double moodUntil = 0;
  double bounceAt = -std::numeric_limits<double>::infinity();
  float bounce = 0;

  // Shows `mood` from `now` for `seconds` (infinity: for ever).
  void Feel(FigureMood feeling, double now, double seconds);
  // Starts a spring of `amount` (a fraction of the height, clamped to ±0.5) at `now`.
  void Bounce(double now, float amount);

  FigureMood MoodAt(double now) const;
  // How much taller than at rest the figure is at `now` (0 at rest; negative when squashed).
  float StretchAt(double now) const;
};

// The scale about the feet of a figure stretched by `stretch`: y by 1 + stretch, x and z by the
// same 1 / sqrt(1 + stretch), so their product (the volume) stays 1.
Vec3 StretchScale(float stretch);

}  // namespace thumparo
