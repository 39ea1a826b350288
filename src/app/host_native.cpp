/*
 * Runs the window's frames in a plain blocking loop and side work on threads; services and saved
 * files need no extra step here.
 */
#include "app/host.h"
#include "platform/bridge/platform_services.h"

namespace thumparo::host {

std::launch Beside() {
  return std::launch::async;
}

void RunFrames(std::function<bool()> frame, std::function<void()> finished) {
  while (frame()) {
  }
  finished();
}

void InstallServices(PlatformServices& services) {
  (void)services;
}

void KeepSaved(const std::string& folder, const std::function<void(const std::string&)>& refused) {
  (void)folder;
  (void)refused;
}

}  // namespace thumparo::host
