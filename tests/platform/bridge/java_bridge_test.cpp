/*
 * Checks how handles to Java classes and objects behave on and off Android, and which addresses
 * reach the browser. The handles are made without naming an engine, yet their calls land in the
 * journal of the engine's bridge, so the tests create an Engine and set its platform first. On
 * Android, answers planted with SetAnswer replace the defaults, and the journal shows what was
 * asked and in which order. The address tests put a recording opener in place of the browser.
 */
#include <gtest/gtest.h>

#include "platform/bridge/android_java.h"
#include "platform/bridge/platform_services.h"
#include "platform/core/engine.h"

namespace thumparo {
namespace {

class JavaOffAndroidTest : public ::testing::TestWithParam<RuntimePlatform> {};

// Off Android a handle is empty from the start, and so is one obtained from it, so the chain from
// player to activity to call needs no platform check.
TEST_P(JavaOffAndroidTest, HandlesAreEmptyAndCallsAnswerDefaults) {
  Engine engine;
  engine.GetPlatform().SetPlatform(GetParam());
  AndroidJavaClass player(kPlayerActivityClass);
  AndroidJavaObject intent("android.content.Intent");
  EXPECT_TRUE(player.IsEmpty());
  EXPECT_TRUE(intent.IsEmpty());
  const AndroidJavaObject activity = player.GetStatic<AndroidJavaObject>("currentActivity");
  EXPECT_TRUE(activity.IsEmpty());
  EXPECT_FALSE(activity.Call<bool>("hasVibrator"));
  // The argument 5 plays no part in the answer, which is the default of the requested type.
  EXPECT_EQ(activity.Call<int64_t>("getLong", int64_t{5}), 0);
  EXPECT_EQ(player.GetStatic<std::string>("VIBRATOR_SERVICE"), "");
  EXPECT_NO_THROW(activity.Call("vibrate", std::vector<int64_t>{0, 100}, -1));
  // Not even the creation of the two handles leaves a line off Android.
  EXPECT_TRUE(engine.GetPlatform().Java().Journal().empty());
}

INSTANTIATE_TEST_SUITE_P(Platforms, JavaOffAndroidTest,
                         ::testing::Values(RuntimePlatform::Desktop,
                                           RuntimePlatform::DesktopDevelopment,
                                           RuntimePlatform::IPhonePlayer));

class JavaOnAndroidTest : public ::testing::Test {
 protected:
  // The engine member is already built when this body runs. The platform must be set before a test
  // makes its first handle, which would otherwise be empty.
  JavaOnAndroidTest() { engine.GetPlatform().SetPlatform(RuntimePlatform::Android); }
  JavaBridge& Bridge() { return engine.GetPlatform().Java(); }
  Engine engine;
};

TEST_F(JavaOnAndroidTest, TheJournalShowsTheShareSheetCallsInOrder) {
  AndroidJavaClass intentClass("android.content.Intent");
  AndroidJavaObject intent("android.content.Intent");
  intent.Call<AndroidJavaObject>("setAction", intentClass.GetStatic<std::string>("ACTION_SEND"));
  intent.Call<AndroidJavaObject>("setType", "text/plain");
  intent.Call<AndroidJavaObject>("putExtra", intentClass.GetStatic<std::string>("EXTRA_SUBJECT"),
                                 "Say \"hi\"");
  AndroidJavaClass player(kPlayerActivityClass);
  const auto activity = player.GetStatic<AndroidJavaObject>("currentActivity");
  const auto chooser =
      intentClass.CallStatic<AndroidJavaObject>("createChooser", intent, "Share Via");
  activity.Call("startActivity", chooser);

  // Object numbers come from one count across classes: intent is 1, the discarded results of
  // setAction, setType and putExtra take 2 to 4, activity is 5 and the chooser 6. Class handles
  // and string fields take no number, so another call that returns an object would renumber those
  // after it.
  EXPECT_EQ(Bridge().JournalLines(),
            (std::vector<std::string>{
                "class android.content.Intent",
                "new android.content.Intent() -> android.content.Intent#1",
                "android.content.Intent.ACTION_SEND -> \"android.intent.action.SEND\"",
                "android.content.Intent#1.setAction(\"android.intent.action.SEND\") -> "
                "java.lang.Object#2",
                "android.content.Intent#1.setType(\"text/plain\") -> java.lang.Object#3",
                "android.content.Intent.EXTRA_SUBJECT -> \"android.intent.extra.SUBJECT\"",
                "android.content.Intent#1.putExtra(\"android.intent.extra.SUBJECT\", "
                "\"Say \\\"hi\\\"\") -> java.lang.Object#4",
                "class org.thumparo.engine.PlayerActivity",
                "org.thumparo.engine.PlayerActivity.currentActivity -> android.app.Activity#5",
                "android.content.Intent.createChooser(android.content.Intent#1, \"Share Via\") -> "
                "android.content.Intent#6",
                "android.app.Activity#5.startActivity(android.content.Intent#6)",
            }));
}

TEST_F(JavaOnAndroidTest, ConfiguredAnswersAreReturnedAndArgumentsShowTheirJavaTypes) {
  // An answer belongs to a class and member name, not to one instance, so it can be set before the
  // object exists.
  Bridge().SetAnswer("android.os.Vibrator", "hasVibrator", false);
  Bridge().SetAnswer("android.os.Vibrator", "count", int32_t{7});
  AndroidJavaObject vibrator("android.os.Vibrator");
  EXPECT_FALSE(vibrator.Call<bool>("hasVibrator"));
  EXPECT_EQ(vibrator.Call<int64_t>("count"), 7) << "an int widens to a long";
  EXPECT_EQ(vibrator.Call<int32_t>("unknown"), 0) << "unconfigured: the default";
  vibrator.Call("vibrate", std::vector<int64_t>{0, 100, 50}, -1);
  // The C++ type of each argument decides its Java spelling: a float keeps its f, a double has no
  // suffix, and an int64_t gains an L that tells it from an int.
  vibrator.Call("mixed", true, 2.5f, 1.5, int64_t{9});
  const auto lines = Bridge().JournalLines();
  EXPECT_EQ(lines.at(4), "android.os.Vibrator#1.vibrate(long[]{0L, 100L, 50L}, -1)");
  EXPECT_EQ(lines.at(5), "android.os.Vibrator#1.mixed(true, 2.5f, 1.5, 9L)");
}

// One way a boolean call can fail: the answer planted for it and the words the exception must
// carry.
struct FailingCall {
  const char* name;
  JavaValue answer;
  const char* message;  // part of the exception's text
};

// JavaOnAndroidTest already derives from Test, so only the parameter interface is added;
// TestWithParam would bring in Test a second time.
class JavaFailureTest : public JavaOnAndroidTest,
                        public ::testing::WithParamInterface<FailingCall> {};

TEST_P(JavaFailureTest, JavaSideFailuresThrowTheBridgesOwnException) {
  Bridge().SetAnswer("android.app.Activity", "probe", GetParam().answer);
  AndroidJavaObject activity("android.app.Activity");
  try {
    activity.Call<bool>("probe");
    // FAIL returns from the test, so the journal check below is reached only after the exception
    // was caught.
    FAIL() << "no exception";
  } catch (const JavaException& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
  // The other entry is the creation of the activity.
  EXPECT_EQ(Bridge().Journal().size(), 2u) << "the failing call is journalled too";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JavaFailureTest,
    ::testing::Values(FailingCall{"ThrownOnTheJavaSide", JavaThrows{"SecurityException"},
                                  "SecurityException"},
                      FailingCall{"WrongType", std::string("yes"), "answers String, not boolean"},
                      FailingCall{"NullWhereABooleanIsWanted", JavaNull{}, "not boolean"}),
    [](const auto& named) { return std::string(named.param.name); });

TEST_F(JavaOnAndroidTest, ACallOnANullObjectThrowsAndANullAnswerIsAnEmptyHandle) {
  Bridge().SetAnswer(kPlayerActivityClass, "currentActivity", JavaNull{});
  AndroidJavaClass player(kPlayerActivityClass);
  const auto activity = player.GetStatic<AndroidJavaObject>("currentActivity");
  EXPECT_TRUE(activity.IsEmpty());
  // Off Android a call on an empty handle quietly answers the default; on Android the same
  // emptiness means a null object, and the call throws.
  EXPECT_THROW(activity.Call("startActivity"), JavaException);
  EXPECT_EQ(Bridge().JournalLines().back(), "null.startActivity()");
}

TEST_F(JavaOnAndroidTest, HandlesMadeOnAndroidGoQuietWhenThePlatformChanges) {
  AndroidJavaObject vibrator("android.os.Vibrator");
  engine.GetPlatform().SetPlatform(RuntimePlatform::Desktop);
  EXPECT_NO_THROW(vibrator.Call("cancel"));
  // The platform counts at the time of the call, not only at creation, so a handle that holds an
  // object falls silent too. The one entry is its creation; cancel added none.
  EXPECT_EQ(Bridge().Journal().size(), 1u);
}

struct Link {
  const char* url;
  bool opened;
};

class OpenUrlTest : public ::testing::TestWithParam<Link> {};

TEST_P(OpenUrlTest, OnlyWebAddressesAreHandedToTheBrowser) {
  Engine engine;
  std::vector<std::string> handed;
  engine.GetPlatform().SetUrlOpener([&](const std::string& url, std::string&) {
    handed.push_back(url);
    return true;
  });
  engine.GetPlatform().OpenUrl(GetParam().url);
  EXPECT_EQ(handed.size(), GetParam().opened ? 1u : 0u);
  // Checked both ways: a refused address must leave a log line, and an opened one must not.
  EXPECT_EQ(engine.GetLog().ContainsFragment("Refused"), !GetParam().opened);
}

// The refused cases are other schemes, an empty text, a text without a scheme, and web addresses
// that begin well but hold a line break or a space.
INSTANTIATE_TEST_SUITE_P(Cases, OpenUrlTest,
                         ::testing::Values(Link{"https://example.com/app", true},
                                           Link{"http://example.com", true},
                                           Link{"file:///etc/passwd", false},
                                           Link{"javascript:alert(1)", false}, Link{"", false},
                                           Link{"example.com; rm -rf /", false},
                                           Link{"https://example.com/\nsecond line", false},
                                           Link{"https://example.com/a b", false}));

}  // namespace
}  // namespace thumparo
