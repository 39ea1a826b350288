// What the game's window draws, and how its frames are timed. The window's drawing owns the
// window and its renderers: the 3D scene at the resolution scaler's scale, then the UI over it at
// the window's own size. A frame's time, as the scaler and the frame statistics see it, runs from
// the start of the frame before, less the pause that frame took to keep to 60 a second. Only in a
// build with the desktop front end.
#pragma once

#include <cstdint>
#include <memory>

#include "app/frame_stats.h"
#include "app/options.h"
#include "frontend/scene/resolution_scaler.h"
#include "frontend/scene/scene_renderer.h"
#include "frontend/scene/scene_target.h"
#include "frontend/ui/ui_renderer.h"
#include "frontend/window.h"

namespace thumparo {

class Engine;

struct Frontend {
  std::unique_ptr<Window> window;
  SceneRenderer scene;
  SceneTarget sceneTarget;  // after the window: it lets go of its buffers in the window's context
  ResolutionScaler scaler = ResolutionScaler::Fixed(1);
  UiRenderer ui;
  bool failureTold = false;

  // The game's screen is the window's drawable, as a phone's is its display.
  void FitScreen(Engine& engine) const;
  // The scene, then the UI; a render target the driver refuses is said once in the log.
  void Draw(Engine& engine);
};

// The scale asked for, else adjusted in a played window and 1 for pictures and scripts.
ResolutionScaler ScalerFor(const AppOptions& options, bool played);

struct FrameClock {
  std::uint64_t last = 0;  // the performance counter at the last frame's start; 0 before it
  double paused = 0;       // seconds the last frame gave back to keep to 60 a second
  FrameStats stats;

  // A frame starts at `now`: the one before it goes to the statistics and the scaler.
  void Tick(std::uint64_t now, double ticksPerSecond, Frontend& frontend);
};

}  // namespace thumparo
