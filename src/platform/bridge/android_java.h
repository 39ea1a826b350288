// Handles to Java classes and objects through the Android Java bridge.
//
//   AndroidJavaClass intent("android.content.Intent");
//   AndroidJavaObject send("android.content.Intent");
//   send.Call<AndroidJavaObject>("setAction", intent.GetStatic<std::string>("ACTION_SEND"));
//
// Results: void, bool, int32_t, int64_t, float, std::string, AndroidJavaObject. Arguments: those
// (but void), const char*, double and std::vector<int64_t> (a Java long[]).
//
// Off Android a handle made here is empty and every call on it does nothing and returns the
// result type's default (false, 0, "", an empty handle). On Android the calls go to the running
// engine's bridge (journalled, answered from its table); a call on an empty handle, a failing
// answer or an answer of the wrong type throws JavaException. Handles are cheap to copy and
// outlive the engine that made them; they only name what they point at.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bridge/java_bridge.h"

namespace thumparo {

class AndroidJavaObject;

namespace java_detail {

std::string ArgText(bool value);
std::string ArgText(int32_t value);
std::string ArgText(int64_t value);
std::string ArgText(float value);
std::string ArgText(double value);
std::string ArgText(const std::string& value);
std::string ArgText(const char* value);
std::string ArgText(const std::vector<int64_t>& value);
std::string ArgText(const AndroidJavaObject& value);

template <class R>
constexpr JavaType TypeOf();

// Sends one call to the running engine's bridge, if there is one.
std::pair<JavaValue, std::shared_ptr<const JavaHandle>> Send(
    JavaCallKind kind, const JavaHandle* target, const std::string& className,
    std::string_view member, std::vector<std::string> args, JavaType wanted);

template <class R>
R Convert(const std::pair<JavaValue, std::shared_ptr<const JavaHandle>>& answer);

}  // namespace java_detail

class AndroidJavaObject {
 public:
  AndroidJavaObject() = default;  // empty: Java's null
  // Makes a new object of `className` with constructor arguments.
  template <class... Args>
  explicit AndroidJavaObject(const std::string& className, const Args&... args);

  bool IsEmpty() const { return !handle_; }
  explicit operator bool() const { return !IsEmpty(); }
  // "android.os.Vibrator#3", or "null" for an empty handle.
  std::string Name() const { return handle_ ? handle_->name : "null"; }
  std::string ClassName() const { return handle_ ? handle_->className : std::string(); }

  template <class R = void, class... Args>
  R Call(std::string_view method, const Args&... args) const {
    return Do<R>(JavaCallKind::Call, method, {java_detail::ArgText(args)...});
  }
  template <class R = void, class... Args>
  R CallStatic(std::string_view method, const Args&... args) const {
    return Do<R>(JavaCallKind::CallStatic, method, {java_detail::ArgText(args)...});
  }
  template <class R>
  R Get(std::string_view field) const {
    return Do<R>(JavaCallKind::Get, field, {});
  }
  template <class R>
  R GetStatic(std::string_view field) const {
    return Do<R>(JavaCallKind::GetStatic, field, {});
  }

 protected:
  explicit AndroidJavaObject(std::shared_ptr<const JavaHandle> handle)
      : handle_(std::move(handle)) {}

 private:
  template <class R>
  friend R java_detail::Convert(const std::pair<JavaValue, std::shared_ptr<const JavaHandle>>&);

  template <class R>
  R Do(JavaCallKind kind, std::string_view member, std::vector<std::string> args) const {
    return java_detail::Convert<R>(java_detail::Send(kind, handle_.get(), ClassName(), member,
                                                     std::move(args), java_detail::TypeOf<R>()));
  }

  std::shared_ptr<const JavaHandle> handle_;
};

class AndroidJavaClass : public AndroidJavaObject {
 public:
  AndroidJavaClass() = default;
  explicit AndroidJavaClass(const std::string& className);
};

// --- implementation ------------------------------------------------------------------------

template <class... Args>
AndroidJavaObject::AndroidJavaObject(const std::string& className, const Args&... args)
    : handle_(java_detail::Send(JavaCallKind::New, nullptr, className, className,
                                {java_detail::ArgText(args)...}, JavaType::Object)
                  .second) {}

namespace java_detail {

template <class R>
constexpr JavaType TypeOf() {
  if constexpr (std::is_void_v<R>) return JavaType::Void;
  if constexpr (std::is_same_v<R, bool>) return JavaType::Bool;
  if constexpr (std::is_same_v<R, int32_t>) return JavaType::Int;
  if constexpr (std::is_same_v<R, int64_t>) return JavaType::Long;
  if constexpr (std::is_same_v<R, float>) return JavaType::Float;
  if constexpr (std::is_same_v<R, std::string>) return JavaType::String;
  if constexpr (std::is_same_v<R, AndroidJavaObject>) return JavaType::Object;
  static_assert(std::is_void_v<R> || std::is_same_v<R, bool> || std::is_same_v<R, int32_t> ||
                    std::is_same_v<R, int64_t> || std::is_same_v<R, float> ||
                    std::is_same_v<R, std::string> || std::is_same_v<R, AndroidJavaObject>,
                "a Java call answers void, bool, int32_t, int64_t, float, std::string or "
                "AndroidJavaObject");
  return JavaType::Void;
}

template <class R>
R Convert(const std::pair<JavaValue, std::shared_ptr<const JavaHandle>>& answer) {
  const JavaValue& value = answer.first;
  if constexpr (std::is_void_v<R>) {
    return;
  } else if constexpr (std::is_same_v<R, AndroidJavaObject>) {
    return AndroidJavaObject(answer.second);
  } else if constexpr (std::is_same_v<R, int64_t>) {
    if (const auto* i = std::get_if<int32_t>(&value)) return *i;
    if (const auto* l = std::get_if<int64_t>(&value)) return *l;
    return 0;
  } else {
    if (const R* exact = std::get_if<R>(&value)) return *exact;
    return R{};
  }
}

}  // namespace java_detail

}  // namespace thumparo
