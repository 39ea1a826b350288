/*
 * Exercises the static Vibration functions against a simulated Java bridge that writes each call
 * to a journal. On Android the tests compare that journal line by line, including the set-up that
 * precedes the first call. On other platforms the journal must stay empty, and the argument-free
 * vibration is counted by the platform services instead. Because the set-up is static, the fixture
 * resets it around each test, and a test picks its platform before calling Vibration.
 */
#include "foundation/vibration.h"

#include <gtest/gtest.h>

#include "platform/bridge/platform_services.h"
#include "platform/core/engine.h"

namespace thumparo {
namespace {

// Each test is a fresh process as far as the static set-up is concerned.
class VibrationTest : public ::testing::Test {
 protected:
  // Resetting on both sides keeps a handle made by an earlier test out of this one, and leaves
  // none behind that refers to this test's engine.
  VibrationTest() { Vibration::ResetStaticSetUp(); }
  ~VibrationTest() override { Vibration::ResetStaticSetUp(); }

  void RunAs(RuntimePlatform platform) { engine.GetPlatform().SetPlatform(platform); }
  std::vector<std::string> Journal() { return engine.GetPlatform().Java().JournalLines(); }

  Engine engine;
};

// The bridge numbers objects in the order they are handed out: activity 1, vibrator 2, context 3.
// Reordering the set-up would change these numbers and the lines that follow.
const std::vector<std::string> kSetUp = {
    "class org.thumparo.engine.PlayerActivity",
    "org.thumparo.engine.PlayerActivity.currentActivity -> android.app.Activity#1",
    "android.app.Activity#1.getSystemService(\"vibrator\") -> android.os.Vibrator#2",
    "android.app.Activity#1.getApplicationContext() -> android.content.Context#3",
};

std::vector<std::string> AfterSetUp(std::vector<std::string> calls) {
  std::vector<std::string> all = kSetUp;
  all.insert(all.end(), calls.begin(), calls.end());
  return all;
}

// The set-up lines appear once, ahead of the first call, although several calls follow.
// HasVibrator looks up a vibrator of its own through the context, which is why its line names
// object 4 while the others use object 2.
TEST_F(VibrationTest, OnAndroidTheJournalShowsTheSetUpOnceThenEachCallInOrder) {
  RunAs(RuntimePlatform::Android);
  EXPECT_TRUE(Vibration::IsOnMobile());
  Vibration::Vibrate(int64_t{200});
  Vibration::Vibrate({0, 100, 50, 100}, -1);
  Vibration::Cancel();
  EXPECT_TRUE(Vibration::HasVibrator());
  Vibration::VibratePop();
  Vibration::VibratePeek();
  Vibration::VibrateNope();
  EXPECT_EQ(Journal(),
            AfterSetUp({
                "android.os.Vibrator#2.vibrate(200L)",
                "android.os.Vibrator#2.vibrate(long[]{0L, 100L, 50L, 100L}, -1)",
                "android.os.Vibrator#2.cancel()",
                "class android.content.Context",
                "android.content.Context.VIBRATOR_SERVICE -> \"vibrator\"",
                "android.content.Context#3.getSystemService(\"vibrator\") -> android.os.Vibrator#4",
                "android.os.Vibrator#4.hasVibrator() -> true",
            }))
      << "pop, peek and nope only look at the platform";
  // The lookup made by HasVibrator must not replace the shared handle.
  EXPECT_EQ(Vibration::vibrator.Name(), "android.os.Vibrator#2");
}

TEST_F(VibrationTest, HasVibratorAnswersWhatTheDeviceSays) {
  RunAs(RuntimePlatform::Android);
  engine.GetPlatform().Java().SetAnswer("android.os.Vibrator", "hasVibrator", false);
  EXPECT_FALSE(Vibration::HasVibrator());
}

TEST_F(VibrationTest, AJavaSideFailurePropagates) {
  RunAs(RuntimePlatform::Android);
  // Makes the Java method throw, as it does when the permission is missing; the caller must
  // receive a JavaException, not a silent return.
  engine.GetPlatform().Java().SetAnswer("android.os.Vibrator", "vibrate",
                                        JavaThrows{"SecurityException: no VIBRATE permission"});
  EXPECT_THROW(Vibration::Vibrate(int64_t{50}), JavaException);
}

class VibrationElsewhereTest : public VibrationTest,
                               public ::testing::WithParamInterface<RuntimePlatform> {};

// An iPhone counts as mobile yet has no Java side, so IsOnMobile alone cannot decide whether to
// use the bridge.
TEST_P(VibrationElsewhereTest, OffAndroidNothingReachesJavaAndThereIsNoVibrator) {
  RunAs(GetParam());
  EXPECT_EQ(Vibration::IsOnMobile(), GetParam() == RuntimePlatform::IPhonePlayer);
  EXPECT_FALSE(Vibration::HasVibrator());
  Vibration::Vibrate(int64_t{200});
  Vibration::Vibrate({0, 100}, 0);
  Vibration::Cancel();
  EXPECT_TRUE(Journal().empty());
  EXPECT_TRUE(Vibration::vibrator.IsEmpty()) << "the set-up ran, but the bridge gave nothing";
  // The calls with a duration or a pattern do not fall back to the engine's default vibration
  // either.
  EXPECT_EQ(engine.GetPlatform().Vibrations(), 0);
}

INSTANTIATE_TEST_SUITE_P(Platforms, VibrationElsewhereTest,
                         ::testing::Values(RuntimePlatform::Desktop,
                                           RuntimePlatform::DesktopDevelopment,
                                           RuntimePlatform::IPhonePlayer));

class DefaultVibrationTest : public VibrationTest,
                             public ::testing::WithParamInterface<RuntimePlatform> {};

// Unlike the other overloads, the one without arguments is passed on everywhere, so even the
// desktop counts one vibration.
TEST_P(DefaultVibrationTest, TheEngineDefaultVibrationHasNoPlatformCheck) {
  RunAs(GetParam());
  Vibration::Vibrate();
  EXPECT_EQ(engine.GetPlatform().Vibrations(), 1);
}

INSTANTIATE_TEST_SUITE_P(Platforms, DefaultVibrationTest,
                         ::testing::Values(RuntimePlatform::Android, RuntimePlatform::Desktop));

}  // namespace
}  // namespace thumparo
