/*
 * Turns call arguments into Java-like text and passes calls to the current engine's bridge. The
 * overloads are picked by C++ type, so the text also carries the type: int32_t 5 becomes "5" and
 * int64_t 5 becomes "5L". Objects are passed by their handle's name.
 */
#include "platform/bridge/android_java.h"

#include <sstream>

#include "platform/bridge/platform_services.h"
#include "platform/core/engine.h"

namespace thumparo {

namespace java_detail {

std::string ArgText(bool value) {
  return value ? "true" : "false";
}

std::string ArgText(int32_t value) {
  return std::to_string(value);
}

std::string ArgText(int64_t value) {
  return std::to_string(value) + "L";
}

std::string ArgText(float value) {
  std::ostringstream text;
  text << value << "f";
  return text.str();
}

std::string ArgText(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

std::string ArgText(const std::string& value) {
  return JavaQuoted(value);
}

std::string ArgText(const char* value) {
  // A std::string must not be built from a null pointer. The bare null also stays distinct from
  // the quoted string "null".
  return value ? ArgText(std::string(value)) : "null";
}

std::string ArgText(const std::vector<int64_t>& value) {
  std::string text = "long[]{";
  // Elements go through the int64_t overload, so 1 and 2 give long[]{1L, 2L}.
  for (size_t i = 0; i < value.size(); ++i) text += (i ? ", " : "") + ArgText(value[i]);
  return text + "}";
}

std::string ArgText(const AndroidJavaObject& value) {
  return value.Name();
}

std::pair<JavaValue, std::shared_ptr<const JavaHandle>> Send(
    JavaCallKind kind, const JavaHandle* target, const std::string& className,
    std::string_view member, std::vector<std::string> args, JavaType wanted) {
  Engine* engine = Engine::Current();
  // Without an engine the answer holds neither value nor handle, which Convert() turns into the
  // result type's default or an empty object.
  if (!engine) return {JavaNull{}, nullptr};
  return engine->GetPlatform().Java().Dispatch(kind, target, className, std::string(member),
                                               std::move(args), wanted);
}

}  // namespace java_detail

// Only the handle from the answer is kept, so without a running engine the class is empty. The
// class name doubles as the member, since a lookup has none.
AndroidJavaClass::AndroidJavaClass(const std::string& className)
    : AndroidJavaObject(java_detail::Send(JavaCallKind::FindClass, nullptr, className, className,
                                          {}, JavaType::Object)
                            .second) {}

}  // namespace thumparo
