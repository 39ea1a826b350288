// The Android Java bridge stand-in: what the AndroidJavaClass / AndroidJavaObject handles talk
// to. There is no JVM here. While the running platform is Android the bridge writes every
// call into a journal (tests read it) and answers from a table of values keyed by the Java
// class and member; everywhere else it is switched off and the handles stay empty.
//
// Answers: a configured value is returned as it is (a wanted type it does not match throws
// JavaException, as a JVM would). Without one, a call answers the wanted type's default, and
// an object is answered with a fresh "java.lang.Object". A table of Android's own answers is
// installed from the start (activity, vibrator service, context, intent constants), so the
// game's bridge code runs through on the Android platform without set-up.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace thumparo {

class PlatformServices;

// The engine's own player activity class on Android: its static "currentActivity" is the
// running activity.
inline constexpr const char* kPlayerActivityClass = "org.thumparo.engine.PlayerActivity";

class JavaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class JavaCallKind { FindClass, New, Call, CallStatic, Get, GetStatic };
enum class JavaType { Void, Bool, Int, Long, Float, String, Object };

// One journal line. `target` is a class name or an object's name ("android.os.Vibrator#3");
// arguments and result are written as Java would show them: 5, 5L, 1.5f, "text", true,
// long[]{0L, 100L}, an object's name, or null.
struct JavaCall {
  JavaCallKind kind;
  std::string target;
  std::string member;  // method or field; the class name for FindClass and New
  std::vector<std::string> args;
  std::string result;  // empty for void
  // "android.os.Vibrator#3.vibrate(200L)", "android.app.Activity#2.getSystemService("vibrator")
  // -> android.os.Vibrator#3", "class android.content.Context", "new android.content.Intent()
  // -> android.content.Intent#1".
  std::string Describe() const;
};

// Text as Java source would write it: in double quotes, with quotes and backslashes escaped.
std::string JavaQuoted(const std::string& text);

struct JavaNull {};
struct JavaObjectOf {
  std::string className;
};
struct JavaThrows {
  std::string message;
};
using JavaValue =
    std::variant<JavaNull, bool, int32_t, int64_t, float, std::string, JavaObjectOf, JavaThrows>;

// What a live Java object or class is known by.
struct JavaHandle {
  std::string className;
  std::string name;  // the class name for a class handle, "<class>#<n>" for an object
};

class JavaBridge {
 public:
  explicit JavaBridge(const PlatformServices& platform);

  // On: the running platform is Android.
  bool Active() const;

  const std::deque<JavaCall>& Journal() const { return journal_; }
  std::vector<std::string> JournalLines() const;

  void SetAnswer(const std::string& className, const std::string& member, JavaValue value);

  // The handles' way in. Returns the answer and, for an object answer, its new handle. Off,
  // returns nothing and records nothing; on, a call on a null target throws JavaException.
  std::pair<JavaValue, std::shared_ptr<const JavaHandle>> Dispatch(
      JavaCallKind kind, const JavaHandle* target, const std::string& className,
      const std::string& member, std::vector<std::string> args, JavaType wanted);

  static constexpr size_t kKeptCalls = 10000;

 private:
  void InstallAndroidAnswers();
  std::shared_ptr<const JavaHandle> NewObject(const std::string& className);

  const PlatformServices& platform_;
  std::deque<JavaCall> journal_;
  std::map<std::pair<std::string, std::string>, JavaValue> answers_;
  int64_t nextObject_ = 1;
};

}  // namespace thumparo
