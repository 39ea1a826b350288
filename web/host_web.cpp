// The game in a browser tab: the page's animation frames run the game's frames, work meant to
// run beside waits for its first use (a tab has no threads), vibration is the browser's call
// (links need nothing here: SDL opens them in a new tab), and saved progress (in memory, under
// the folder the page mounted on IndexedDB) is copied to the browser's storage after each frame
// that changed it.
#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <array>
#include <cstdlib>
#include <string>

#include "app/host.h"
#include "platform/bridge/platform_services.h"

// EM_ASM blocks name their arguments $0, $1, ...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

namespace thumparo::host {

namespace {

struct Frames {
  std::function<bool()> frame;
  std::function<void()> finished;
};

void OneFrame(void* arg) {
  Frames* frames = static_cast<Frames*>(arg);
  if (frames->frame()) return;
  emscripten_cancel_main_loop();
  frames->finished();
  delete frames;
  EM_ASM({
    if (Module.onGameClosed) Module.onGameClosed();
  });
}

// What the saved files looked like after the last copy: a change of any is a new save.
struct Stamp {
  long long size = -1;
  long long modified = -1;
  bool operator==(const Stamp&) const = default;
};

std::array<Stamp, 3> StampsOf(const std::string& folder) {
  static constexpr std::array<const char*, 3> kFiles = {"/preferences.db", "/preferences.db-wal",
                                                        "/preferences.db-journal"};
  std::array<Stamp, 3> stamps;
  for (size_t i = 0; i < kFiles.size(); ++i) {
    struct stat info;
    if (stat((folder + kFiles[i]).c_str(), &info) == 0)
      stamps[i] = {
          static_cast<long long>(info.st_size),
          static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
  }
  return stamps;
}

}  // namespace

std::launch Beside() {
  return std::launch::deferred;
}

void RunFrames(std::function<bool()> frame, std::function<void()> finished) {
  // 0 frames a second: the browser's own pace (its animation frames); and return at once.
  emscripten_set_main_loop_arg(OneFrame, new Frames{std::move(frame), std::move(finished)}, 0, 0);
}

void InstallServices(PlatformServices& services) {
  services.SetPlatform(RuntimePlatform::WebGLPlayer);
  services.SetVibrator([](int milliseconds) {
    // Before the player's first touch the browser refuses a buzz, and says so as an error.
    if (EM_ASM_INT({ return !navigator.userActivation || navigator.userActivation.hasBeenActive; }))
      emscripten_vibrate(milliseconds);
  });
}

void KeepSaved(const std::string& folder, const std::function<void(const std::string&)>& refused) {
  static std::array<Stamp, 3> copied = StampsOf(folder);
  const std::array<Stamp, 3> now = StampsOf(folder);
  if (now != copied) {
    copied = now;
    EM_ASM({
      if (Module.keepSaved) Module.keepSaved();
    });
  }
  // The page reports a refused copy once; the game plays on.
  char* problem = reinterpret_cast<char*>(EM_ASM_INT({
    const problem = Module.takeStorageProblem ? Module.takeStorageProblem() : null;
    return problem ? allocateUTF8(problem) : 0;
  }));
  if (problem) {
    refused(problem);
    std::free(problem);
  }
}

}  // namespace thumparo::host
