// What the game asks of the device: which platform it runs on, opening a link in the system
// browser, vibrations (the handheld's default one, or a short buzz of a given length) and the
// Android Java bridge. The front ends install handlers that do the real thing; headless, links
// and vibrations are only recorded (tests read the records, or install a vibrator that keeps
// the lengths). The Java bridge answers only while the platform is Android.
//
// A link the opener could not hand to a browser becomes a notice for the player ("Could not
// open the link: https://…"), so the address can still be typed in by hand; the window shows
// the notices (Notices() only grows).
//
// RequestQuit() asks the runner to close the game: it writes the preferences to disk at once and
// raises a flag that both runners read after each frame, ending the run there; the frame that
// asked still finishes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/bridge/java_bridge.h"

namespace thumparo {

class Engine;

// WebGLPlayer: a browser tab, which a game cannot close.
enum class RuntimePlatform { Android, IPhonePlayer, DesktopDevelopment, Desktop, WebGLPlayer };

// "android", "ios", "desktop-dev", "desktop", "web"; false for any other text.
bool ParseRuntimePlatform(const std::string& text, RuntimePlatform& platform);
const char* RuntimePlatformName(RuntimePlatform platform);

class PlatformServices {
 public:
  explicit PlatformServices(Engine& engine);

  RuntimePlatform Platform() const { return platform_; }
  void SetPlatform(RuntimePlatform platform) { platform_ = platform; }

  // Opens `url` in the system browser. Only http and https links are handed on; anything else
  // is refused with a log line. Never goes through a shell. OpenedUrls() holds every link handed
  // on, opened or not.
  void OpenUrl(const std::string& url);
  const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }
  // The opener returns false when no browser took the link, with why in `problem`.
  using UrlOpener = std::function<bool(const std::string& url, std::string& problem)>;
  void SetUrlOpener(UrlOpener opener) { urlOpener_ = std::move(opener); }

  const std::vector<std::string>& Notices() const { return notices_; }

  // A handheld's default vibration is this long.
  static constexpr int kDefaultVibrationMs = 400;
  void Vibrate();
  // A short buzz; a length of 0 or less is no vibration at all.
  void Vibrate(int milliseconds);
  int Vibrations() const { return vibrations_; }
  using Vibrator = std::function<void(int milliseconds)>;
  void SetVibrator(Vibrator vibrator) { vibrator_ = std::move(vibrator); }

  JavaBridge& Java() { return java_; }

  void RequestQuit();
  bool QuitRequested() const { return quitRequested_; }

 private:
  Engine& engine_;
  RuntimePlatform platform_ = RuntimePlatform::Desktop;
  std::vector<std::string> openedUrls_;
  UrlOpener urlOpener_;
  std::vector<std::string> notices_;
  Vibrator vibrator_;
  int vibrations_ = 0;
  bool quitRequested_ = false;
  JavaBridge java_{*this};
};

}  // namespace thumparo
