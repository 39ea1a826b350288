// The game in a desktop window: SDL events to the pointer, the engine stepped by the real time
// of each frame (at most 0.1 s), the 3D scene and then the UI drawn from the engine's render
// hook, sound through the SDL device when there is one (silent, said once, when not). F11
// toggles full screen; closing the window writes the preferences and ends the run with 0.
//
// With --screenshot FILE the run is a picture instead: --frames N (default 1) frames at a fixed
// 1/60 s in a hidden window, the last one rendered and written as a PNG, then exit 0 (1 with one
// line on failure).
#pragma once

#include <ostream>
#include <string>

#include "app/headless_runner.h"

namespace thumparo {

struct DesktopRun {
  bool windowOpened = false;  // false: no window could be opened; `reason` says why
  int status = 0;
  std::string reason;
};

DesktopRun RunDesktop(const RunSetup& setup, std::ostream& out, std::ostream& err);

}  // namespace thumparo
