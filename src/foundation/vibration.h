// The bridge to the Android vibrator service, all static. The static set-up runs once, on the
// first use of any operation, with no platform check of its own: the player activity class
// into `hostPlayer`, its "currentActivity", the activity's "getSystemService"("vibrator") into
// `vibrator`, its "getApplicationContext" into `context`. Off Android the Java bridge leaves
// these handles empty. Every operation but Vibrate() checks IsOnMobile() first and does nothing
// (or answers false) elsewhere. A Java-side failure propagates as JavaException.
//
// Nothing in the game calls this: the sound manager's haptic cues buzz through the platform's
// vibration (PlatformServices), which every front end serves.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/bridge/android_java.h"

namespace thumparo {

class Vibration {
 public:
  // Filled by the static set-up; reading them does not run it.
  static inline AndroidJavaClass hostPlayer;
  static inline AndroidJavaObject currentActivity;
  static inline AndroidJavaObject vibrator;
  static inline AndroidJavaObject context;

  static bool IsOnMobile();
  // The engine's default handheld vibration, on every platform.
  static void Vibrate();
  static void Vibrate(int64_t milliseconds);
  // Durations alternate off and on, starting with off; `repeat` -1 plays the pattern once.
  static void Vibrate(const std::vector<int64_t>& pattern, int32_t repeat);
  static bool HasVibrator();
  static void Cancel();
  // Check the platform and do nothing more.
  static void VibratePop();
  static void VibratePeek();
  static void VibrateNope();

  // For tests: forget the set-up so the next use runs it again, as a fresh process would.
  static void ResetStaticSetUp();

 private:
  static void EnsureStaticSetUp();
  static inline bool setUp_ = false;
};

}  // namespace thumparo
