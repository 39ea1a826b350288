// Game time as the components see it.
//
// frameTime is the frame's real (desktop) or fixed (headless) delta, capped at 1/3 s, times the
// global time scale; time scale 0 freezes everything that runs on game time (movement, physics,
// tweens, scheduled calls, timed sequences) but not real-time waits.
#pragma once

#include <cstdint>

namespace thumparo {

struct Time {
  static constexpr float kMaxFrameTime = 1.0f / 3.0f;
  static constexpr float kPhysicsStep = 0.02f;
  // Absorbs the rounding of summed frame times, so a 0.7 s delay at 60 frames per second lands
  // on frame 42 and not 43.
  static constexpr double kEpsilon = 1e-6;

  float frameTime = 0;          // scaled seconds of this frame
  float unscaledFrameTime = 0;  // capped, unscaled seconds of this frame
  float smoothedFrameTime = 0;  // frameTime averaged over recent frames
  float physicsStep = kPhysicsStep;
  float timeScale = 1;
  double time = 0;          // scaled seconds since start
  double unscaledTime = 0;  // unscaled seconds since start
  double realTime = 0;      // uncapped, unscaled seconds since start: what real-time waits count
  int64_t frameCount = 0;

  // Starts a new frame that lasted `realDelta` seconds.
  void Advance(double realDelta);
};

}  // namespace thumparo
