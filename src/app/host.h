// What differs between the desktop and a browser tab, for the window's game; nothing else does.
// The desktop runner owns its loop and has threads. In a tab the page owns the frame loop (a
// frame runs from the browser's animation frame and must return), there are no threads, the
// saved progress lives in memory until it is copied to the browser's storage and vibration is
// the browser's call.
#pragma once

#include <functional>
#include <future>
#include <string>

namespace thumparo {

class PlatformServices;

namespace host {

// Work that may run beside the caller: std::launch::async where there are threads, deferred
// (run by the first wait on it) where there are none.
std::launch Beside();

// Calls `frame` once a frame until it returns false, then `finished` once. On the desktop it
// returns after `finished`; in a tab it returns at once and the frames come from the page, so
// whatever they use must be owned by the two calls.
void RunFrames(std::function<bool()> frame, std::function<void()> finished);

// The device's own services: vibration and the platform the game is told it runs on.
void InstallServices(PlatformServices& services);

// After a frame: makes the saved progress written into `folder` lasting. The desktop's files are
// already; a tab copies changed files to the browser's storage. `refused` runs (once per
// failure) with why, when the storage refuses them.
void KeepSaved(const std::string& folder, const std::function<void(const std::string&)>& refused);

}  // namespace host
}  // namespace thumparo
