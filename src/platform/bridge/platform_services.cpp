/*
 * Handles requests to the surrounding platform: opening links, vibrating and quitting, plus the
 * text names of the platforms. Links and vibrations are recorded here and then passed to a
 * callback if one is set, so without a callback the request is still recorded. Problems with a
 * link go to the engine's log, and a failed opening also adds a notice.
 */
#include "platform/bridge/platform_services.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/data/text_escape.h"
#include "platform/prefs/preferences_store.h"

namespace thumparo {

namespace {

// A web address has no spaces or control characters; one that does is not a link to hand on.
bool WebAddress(const std::string& url) {
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return false;
  return std::none_of(url.begin(), url.end(),
                      [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
}

}  // namespace

// Takes exactly the names RuntimePlatformName gives, so keep the two in step. On false `platform`
// is left unchanged.
bool ParseRuntimePlatform(const std::string& text, RuntimePlatform& platform) {
  if (text == "android")
    platform = RuntimePlatform::Android;
  else if (text == "ios")
    platform = RuntimePlatform::IPhonePlayer;
  else if (text == "desktop-dev")
    platform = RuntimePlatform::DesktopDevelopment;
  else if (text == "desktop")
    platform = RuntimePlatform::Desktop;
  else if (text == "web")
    platform = RuntimePlatform::WebGLPlayer;
  else
    return false;
  return true;
}

const char* RuntimePlatformName(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::Android:
      return "android";
    case RuntimePlatform::IPhonePlayer:
      return "ios";
    case RuntimePlatform::DesktopDevelopment:
      return "desktop-dev";
    case RuntimePlatform::Desktop:
      return "desktop";
    case RuntimePlatform::WebGLPlayer:
      return "web";
  }
  return "desktop";
}

PlatformServices::PlatformServices(Engine& engine) : engine_(engine) {}

void PlatformServices::OpenUrl(const std::string& url) {
  if (!WebAddress(url)) {
    engine_.GetLog().Warning("Refused to open a link that is not a web address");
    return;
  }
  // Recorded before the opener runs, so a link that fails to open is listed too.
  openedUrls_.push_back(url);
  std::string problem;
  if (!urlOpener_ || urlOpener_(url, problem)) return;
  // The link has passed WebAddress and holds no control characters; the opener's text has had no
  // such check, so it is escaped.
  engine_.GetLog().Warning("Could not open " + url + ": " + EscapeControls(problem));
  notices_.push_back("Could not open the link: " + url);
}

void PlatformServices::Vibrate() {
  Vibrate(kDefaultVibrationMs);
}

void PlatformServices::Vibrate(int milliseconds) {
  // Zero or negative durations neither count nor reach the callback.
  if (milliseconds <= 0) return;
  ++vibrations_;
  if (vibrator_) vibrator_(milliseconds);
}

void PlatformServices::RequestQuit() {
  // Later requests do nothing, so the flush and the log line happen once.
  if (quitRequested_) return;
  engine_.GetPrefs().Flush();
  quitRequested_ = true;
  engine_.GetLog().Info("Quit requested");
}

}  // namespace thumparo
