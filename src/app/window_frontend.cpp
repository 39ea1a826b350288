/*
 * Draws each frame of the window, the scene through a scaled target and the UI over it, and feeds
 * the measured frame times back to the scaler that sets that scale.
 */
#ifdef THUMPARO_HAS_FRONTEND

#include "app/window_frontend.h"

#include "platform/core/engine.h"

namespace thumparo {

void Frontend::FitScreen(Engine& engine) const {
  engine.SetScreenSize(window->Width(), window->Height());
}

void Frontend::Draw(Engine& engine) {
  const int width = window->Width();
  const int height = window->Height();
  const ScaledSize drawn = sceneTarget.Begin(width, height, scaler.Scale());
  scene.Render(engine, drawn.width, drawn.height);
  sceneTarget.End();
  ui.Render(engine, width, height);
  if (!failureTold && !sceneTarget.Failure().empty()) {
    failureTold = true;
    engine.GetLog().Warning(sceneTarget.Failure());
  }
}

ResolutionScaler ScalerFor(const AppOptions& options, bool played) {
  const RenderScale scale = options.renderScale.value_or(RenderScale{.adjusted = played});
  return scale.adjusted ? ResolutionScaler() : ResolutionScaler::Fixed(scale.fixed);
}

void FrameClock::Tick(std::uint64_t now, double ticksPerSecond, Frontend& frontend) {
  if (last != 0) {
    // With 20 ms between two starts and 4 ms of pause, the frame counts as 16 ms.
    const double seconds = static_cast<double>(now - last) / ticksPerSecond - paused;
    // The statistics come first, so they record the scale in force before the scaler takes in this
    // frame's time.
    stats.AddFrame(seconds, frontend.scaler.Scale());
    frontend.scaler.AddFrame(seconds);
  }
  last = now;
  paused = 0;
}

}  // namespace thumparo

#endif  // THUMPARO_HAS_FRONTEND
