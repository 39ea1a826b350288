/*
 * Reaches the device's vibrator through Java handles kept in static fields, and leaves the plain
 * buzz to the engine's platform. The timed, pattern and cancel calls go through IsOnMobile(),
 * which runs the set-up before it answers, so the handles have been looked up by the time a call
 * uses them.
 */
#include "foundation/vibration.h"

#include "platform/bridge/platform_services.h"
#include "platform/core/engine.h"

namespace thumparo {

// The flag goes up before the Java calls, so a set-up that throws is not tried again: later uses
// see only the handles filled up to then.
void Vibration::EnsureStaticSetUp() {
  if (setUp_) return;
  setUp_ = true;
  hostPlayer = AndroidJavaClass(kPlayerActivityClass);
  currentActivity = hostPlayer.GetStatic<AndroidJavaObject>("currentActivity");
  vibrator = currentActivity.Call<AndroidJavaObject>("getSystemService", "vibrator");
  context = currentActivity.Call<AndroidJavaObject>("getApplicationContext");
}

void Vibration::ResetStaticSetUp() {
  setUp_ = false;
  hostPlayer = {};
  currentActivity = {};
  vibrator = {};
  context = {};
}

// With no current engine the answer is false, but the set-up has already run.
bool Vibration::IsOnMobile() {
  EnsureStaticSetUp();
  Engine* engine = Engine::Current();
  if (!engine) return false;
  const RuntimePlatform platform = engine->GetPlatform().Platform();
  return platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhonePlayer;
}

void Vibration::Vibrate() {
  EnsureStaticSetUp();
  if (Engine* engine = Engine::Current()) engine->GetPlatform().Vibrate();
}

void Vibration::Vibrate(int64_t milliseconds) {
  if (IsOnMobile()) vibrator.Call("vibrate", milliseconds);
}

void Vibration::Vibrate(const std::vector<int64_t>& pattern, int32_t repeat) {
  if (IsOnMobile()) vibrator.Call("vibrate", pattern, repeat);
}

// Looks the service up afresh from `context`, by the name that Android's Context class holds,
// instead of asking the cached `vibrator`.
bool Vibration::HasVibrator() {
  if (!IsOnMobile()) return false;
  AndroidJavaClass contextClass("android.content.Context");
  const std::string service = contextClass.GetStatic<std::string>("VIBRATOR_SERVICE");
  const AndroidJavaObject found = context.Call<AndroidJavaObject>("getSystemService", service);
  return found.Call<bool>("hasVibrator");
}

void Vibration::Cancel() {
  if (IsOnMobile()) vibrator.Call("cancel");
}

// The answer is dropped, so the only possible effect is the first-use set-up.
void Vibration::VibratePop() {
  IsOnMobile();
}

void Vibration::VibratePeek() {
  IsOnMobile();
}

void Vibration::VibrateNope() {
  IsOnMobile();
}

}  // namespace thumparo
