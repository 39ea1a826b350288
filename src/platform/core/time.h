// Game time as the components see it.
//
// frameTime is the frame's real (desktop) or fixed (headless) delta, capped at 1/3 s, times the
// global time scale and the effect scale; either at 0 freezes everything that runs on game time
// (movement, physics, tweens, scheduled calls, timed sequences) but not real-time waits. The
// time scale is the game's pause; the effect scale belongs to the fight's hit-stop and slow
// motion, so the two never undo each other. The effect scale scales smoothedFrameTime as it
// scales the frame, without entering the average: after an effect the average is what it was.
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
  float effectScale = 1;
  double time = 0;          // scaled seconds since start
  double unscaledTime = 0;  // unscaled seconds since start
  double realTime = 0;      // uncapped, unscaled seconds since start: what real-time waits count
  // Real time at the pace of the effect scale, in whole frames: a held frame adds nothing and a
  // slowed one its share, so a steady run sums exactly the frames it would without the effects.
  // For a watcher the effects must not move (the bot's patience in the menus).
  double pacedRealTime = 0;
  int64_t frameCount = 0;

  // Starts a new frame that lasted `realDelta` seconds.
  void Advance(double realDelta);

 private:
  float pacedAverage_ = 0;  // the average of the frame times before the effect scale
  float pacedShare_ = 0;    // the share of a frame pacedRealTime owes
};

}  // namespace thumparo
