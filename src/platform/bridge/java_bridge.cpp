/*
 * Answers Java calls from a table and keeps a journal of them, without a JVM. Dispatch is the
 * centre: it settles class lookups and constructions itself, and looks up other calls by the
 * target's class and the member name. An answer is checked against the wanted type, and an object
 * answer gets a new numbered handle whose class name is the key for the next call in a chain.
 * Calls that throw are journalled first, so the journal also shows the failing one.
 */
#include "platform/bridge/java_bridge.h"

#include <sstream>

#include "platform/bridge/platform_services.h"

namespace thumparo {

namespace {

const char* TypeWord(JavaType type) {
  switch (type) {
    case JavaType::Void:
      return "void";
    case JavaType::Bool:
      return "boolean";
    case JavaType::Int:
      return "int";
    case JavaType::Long:
      return "long";
    case JavaType::Float:
      return "float";
    case JavaType::String:
      return "String";
    case JavaType::Object:
      return "Object";
  }
  return "Object";
}

const char* ValueWord(const JavaValue& value) {
  // Indexed by the variant's alternative, so the order must follow JavaValue: int32_t is index 2,
  // "int", and JavaThrows is index 7, "exception".
  static constexpr const char* kWords[] = {"null",  "boolean", "int",    "long",
                                           "float", "String",  "Object", "exception"};
  return kWords[value.index()];
}

std::string ValueText(const JavaValue& value, const JavaHandle* object) {
  // The handle goes first because a JavaObjectOf value knows only its class, while the journal
  // shows the numbered name.
  if (object) return object->name;
  if (const bool* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
  if (const auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
  if (const auto* l = std::get_if<int64_t>(&value)) return std::to_string(*l) + "L";
  if (const float* f = std::get_if<float>(&value)) {
    // A stream drops trailing zeros, so 1.5 reads "1.5f" where std::to_string would give
    // "1.500000".
    std::ostringstream text;
    text << *f << "f";
    return text.str();
  }
  if (const auto* s = std::get_if<std::string>(&value)) return JavaQuoted(*s);
  return "null";
}

JavaValue DefaultOf(JavaType type) {
  switch (type) {
    case JavaType::Bool:
      return false;
    case JavaType::Int:
      return int32_t{0};
    case JavaType::Long:
      return int64_t{0};
    case JavaType::Float:
      return 0.0f;
    case JavaType::String:
      return std::string();
    case JavaType::Object:
      // Dispatch turns this into a new handle, so an object call with no configured answer does
      // not yield null.
      return JavaObjectOf{"java.lang.Object"};
    case JavaType::Void:
      break;
  }
  return JavaNull{};
}

// The answer in the wanted type, or false when a JVM would refuse the cast.
bool Fits(const JavaValue& value, JavaType wanted) {
  switch (wanted) {
    case JavaType::Void:
      // A void call accepts whatever the table holds, since Dispatch discards the value.
      return true;
    case JavaType::Bool:
      return std::holds_alternative<bool>(value);
    case JavaType::Int:
      return std::holds_alternative<int32_t>(value);
    case JavaType::Long:
      // An int widens to long as in Java; java_detail::Convert<int64_t> reads both alternatives.
      // The reverse, a long where an int is wanted, is refused.
      return std::holds_alternative<int64_t>(value) || std::holds_alternative<int32_t>(value);
    case JavaType::Float:
      return std::holds_alternative<float>(value);
    case JavaType::String:
      // Null fits the reference types, String and Object, but none of the primitive ones.
      return std::holds_alternative<std::string>(value) || std::holds_alternative<JavaNull>(value);
    case JavaType::Object:
      return std::holds_alternative<JavaObjectOf>(value) || std::holds_alternative<JavaNull>(value);
  }
  return false;
}

}  // namespace

std::string JavaQuoted(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    // The backslash goes in before the character it escapes: a"b becomes "a\"b" with the outer
    // quotes.
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

std::string JavaCall::Describe() const {
  std::string joined;
  for (const auto& arg : args) joined += (joined.empty() ? "" : ", ") + arg;
  std::string line;
  switch (kind) {
    case JavaCallKind::FindClass:
      return "class " + member;
    case JavaCallKind::New:
      line = "new " + member + "(" + joined + ")";
      break;
    case JavaCallKind::Call:
    case JavaCallKind::CallStatic:
      line = target + "." + member + "(" + joined + ")";
      break;
    case JavaCallKind::Get:
    case JavaCallKind::GetStatic:
      line = target + "." + member;
      break;
  }
  // An empty result means there is nothing to show. An empty string answer still gets its arrow,
  // because ValueText has put it in quotes.
  return result.empty() ? line : line + " -> " + result;
}

// The bridge keeps a reference, so `platform` must outlive it.
JavaBridge::JavaBridge(const PlatformServices& platform) : platform_(platform) {
  InstallAndroidAnswers();
}

bool JavaBridge::Active() const {
  // Asked anew on each call, so a change of platform takes effect with the next Dispatch.
  return platform_.Platform() == RuntimePlatform::Android;
}

std::vector<std::string> JavaBridge::JournalLines() const {
  std::vector<std::string> lines;
  for (const JavaCall& call : journal_) lines.push_back(call.Describe());
  return lines;
}

void JavaBridge::SetAnswer(const std::string& className, const std::string& member,
                           JavaValue value) {
  // Replaces an earlier answer, built-in ones included. Arguments are not part of the key, so one
  // answer serves every call of that member.
  answers_[{className, member}] = std::move(value);
}

void JavaBridge::InstallAndroidAnswers() {
  // These entries form chains: currentActivity gives an Activity, its getSystemService gives a
  // Vibrator, and hasVibrator on that gives true. A class name misspelt in one entry would send
  // the next lookup to the defaults.
  SetAnswer(kPlayerActivityClass, "currentActivity", JavaObjectOf{"android.app.Activity"});
  SetAnswer("android.app.Activity", "getSystemService", JavaObjectOf{"android.os.Vibrator"});
  SetAnswer("android.app.Activity", "getApplicationContext",
            JavaObjectOf{"android.content.Context"});
  SetAnswer("android.content.Context", "VIBRATOR_SERVICE", std::string("vibrator"));
  SetAnswer("android.content.Context", "getSystemService", JavaObjectOf{"android.os.Vibrator"});
  SetAnswer("android.os.Vibrator", "hasVibrator", true);
  SetAnswer("android.content.Intent", "ACTION_SEND", std::string("android.intent.action.SEND"));
  SetAnswer("android.content.Intent", "EXTRA_SUBJECT", std::string("android.intent.extra.SUBJECT"));
  SetAnswer("android.content.Intent", "EXTRA_TEXT", std::string("android.intent.extra.TEXT"));
  SetAnswer("android.content.Intent", "createChooser", JavaObjectOf{"android.content.Intent"});
}

std::shared_ptr<const JavaHandle> JavaBridge::NewObject(const std::string& className) {
  // One counter serves all classes, so the first objects may be android.app.Activity#1 and
  // android.os.Vibrator#2. Asking twice for the same member gives two differently numbered
  // handles.
  return std::make_shared<const JavaHandle>(
      JavaHandle{className, className + "#" + std::to_string(nextObject_++)});
}

std::pair<JavaValue, std::shared_ptr<const JavaHandle>> JavaBridge::Dispatch(
    JavaCallKind kind, const JavaHandle* target, const std::string& className,
    const std::string& member, std::vector<std::string> args, JavaType wanted) {
  if (!Active()) return {JavaNull{}, nullptr};

  const bool isStatic = kind == JavaCallKind::CallStatic || kind == JavaCallKind::GetStatic;
  // A static member is shown on the class even when it is reached through an object handle.
  std::string shown = target ? (isStatic ? target->className : target->name) : className;
  JavaCall call{kind, std::move(shown), member, std::move(args), {}};
  auto record = [&](std::string result) {
    call.result = std::move(result);
    journal_.push_back(call);
    // Only the newest kKeptCalls lines are kept; the oldest one goes first.
    if (journal_.size() > kKeptCalls) journal_.pop_front();
  };

  if (kind == JavaCallKind::FindClass) {
    // A class handle has its class name as its name and uses up no object number.
    record("");
    return {JavaNull{}, std::make_shared<const JavaHandle>(JavaHandle{member, member})};
  }
  // Construction returns before the table is consulted, so SetAnswer has no effect on it.
  if (kind == JavaCallKind::New) {
    auto object = NewObject(member);
    record(object->name);
    return {JavaObjectOf{member}, object};
  }
  if (!target) {
    call.target = "null";
    record("");
    throw JavaException("Java " + member + " on a null object");
  }

  const auto found = answers_.find({target->className, member});
  const JavaValue answer = found != answers_.end() ? found->second : DefaultOf(wanted);
  // Must come before the type check: Fits would let a void call pass and report other calls as a
  // type mismatch.
  if (const auto* thrown = std::get_if<JavaThrows>(&answer)) {
    record("throws");
    throw JavaException(thrown->message);
  }
  if (!Fits(answer, wanted)) {
    record("");
    throw JavaException("Java " + target->className + "." + member + " answers " +
                        ValueWord(answer) + ", not " + TypeWord(wanted));
  }
  // Returns before NewObject, so an object configured for a void call uses up no number.
  if (wanted == JavaType::Void) {
    record("");
    return {JavaNull{}, nullptr};
  }
  std::shared_ptr<const JavaHandle> object;
  if (const auto* of = std::get_if<JavaObjectOf>(&answer)) object = NewObject(of->className);
  record(ValueText(answer, object.get()));
  return {answer, object};
}

}  // namespace thumparo
