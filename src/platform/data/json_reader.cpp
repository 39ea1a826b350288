#include "platform/data/json_reader.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace thumparo {

namespace {

std::string KindOf(const nlohmann::json& value) {
  if (value.is_null()) return "null";
  if (value.is_boolean()) return "a boolean";
  if (value.is_number_integer() || value.is_number_unsigned()) return "an integer";
  if (value.is_number()) return "a number";
  if (value.is_string()) return "a string";
  if (value.is_array()) return "a list";
  return "an object";
}

// Line and column (both from 1) of a byte offset in `text`.
std::pair<size_t, size_t> LineAndColumn(std::string_view text, size_t offset) {
  size_t line = 1;
  size_t column = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return {line, column};
}

}  // namespace

nlohmann::json ParseJsonText(std::string_view text, const std::string& fileLabel) {
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    const auto [line, column] = LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0);
    std::string message = e.what();
    // Keep the reason, drop the library's own prefix.
    if (const auto at = message.find(": "); at != std::string::npos) message.erase(0, at + 2);
    throw FormatError(fileLabel + ":" + std::to_string(line) + ":" + std::to_string(column) +
                      ": not valid JSON (" + message + ")");
  }
}

nlohmann::json ReadJsonFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw FormatError(file.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return ParseJsonText(text.str(), file.string());
}

JsonReader::JsonReader(const nlohmann::json& value, std::string file, std::string path)
    : value_(value), file_(std::move(file)), path_(std::move(path)) {
  if (!value_.is_object())
    throw FormatError(file_ + ": " + (path_.empty() ? std::string("top level") : path_) +
                      ": expected an object, got " + KindOf(value_));
}

std::string JsonReader::PathOf(std::string_view key) const {
  return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

void JsonReader::Fail(std::string_view key, const std::string& problem) const {
  throw FormatError(file_ + ": " + (key.empty() ? path_ : PathOf(key)) + ": " + problem);
}

bool JsonReader::Has(std::string_view key) const {
  return value_.contains(key);
}

const nlohmann::json* JsonReader::OptionalField(std::string_view key) {
  read_.emplace(key);
  const auto it = value_.find(key);
  return it == value_.end() ? nullptr : &*it;
}

const nlohmann::json& JsonReader::Field(std::string_view key) {
  const nlohmann::json* field = OptionalField(key);
  if (!field) Fail(key, "missing");
  return *field;
}

std::string JsonReader::String(std::string_view key) {
  const auto& field = Field(key);
  if (!field.is_string()) Fail(key, "expected a string, got " + KindOf(field));
  return field.get<std::string>();
}

int JsonReader::Int(std::string_view key) {
  const auto& field = Field(key);
  if (!field.is_number_integer() && !field.is_number_unsigned())
    Fail(key, "expected an integer, got " + KindOf(field));
  const auto wide = field.get<int64_t>();
  if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
    Fail(key, "integer out of range");
  return static_cast<int>(wide);
}

float JsonReader::Float(std::string_view key) {
  const auto& field = Field(key);
  if (!field.is_number()) Fail(key, "expected a number, got " + KindOf(field));
  const double number = field.get<double>();
  if (!std::isfinite(number) || std::abs(number) > 1e30) Fail(key, "number out of range");
  return static_cast<float>(number);
}

bool JsonReader::Bool(std::string_view key) {
  const auto& field = Field(key);
  if (!field.is_boolean()) Fail(key, "expected true or false, got " + KindOf(field));
  return field.get<bool>();
}

Vec2 JsonReader::Vector2(std::string_view key) {
  const auto& field = Field(key);
  if (!field.is_array() || field.size() != 2) Fail(key, "expected a list of 2 numbers");
  Vec2 v;
  for (int i = 0; i < 2; ++i) {
    if (!field[static_cast<size_t>(i)].is_number()) Fail(key, "expected a list of 2 numbers");
    v[i] = field[static_cast<size_t>(i)].get<float>();
  }
  return v;
}

Vec3 JsonReader::Vector3(std::string_view key) {
  const auto& field = Field(key);
  if (!field.is_array() || field.size() != 3) Fail(key, "expected a list of 3 numbers");
  Vec3 v;
  for (int i = 0; i < 3; ++i) {
    const auto& element = field[static_cast<size_t>(i)];
    if (!element.is_number() || !std::isfinite(element.get<double>()))
      Fail(key, "expected a list of 3 numbers");
    v[i] = element.get<float>();
  }
  return v;
}

Color JsonReader::ParseColor(const nlohmann::json& value, std::string_view key) const {
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    const bool shapeOk = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                         text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!shapeOk) Fail(key, "expected a colour like \"#FF8800\" or [1, 0.5, 0]");
    Color color{0, 0, 0, 1};
    for (size_t i = 0; i + 1 < text.size(); i += 2)
      color[static_cast<int>(i / 2)] =
          static_cast<float>(std::stoi(text.substr(i + 1, 2), nullptr, 16)) / 255.0f;
    return color;
  }
  if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
    Color color{0, 0, 0, 1};
    for (size_t i = 0; i < value.size(); ++i) {
      if (!value[i].is_number()) Fail(key, "expected colour channels as numbers from 0 to 1");
      const float channel = value[i].get<float>();
      if (!(channel >= 0.0f && channel <= 1.0f)) Fail(key, "colour channels go from 0 to 1");
      color[static_cast<int>(i)] = channel;
    }
    return color;
  }
  Fail(key, "expected a colour like \"#FF8800\" or [1, 0.5, 0], got " + KindOf(value));
}

Color JsonReader::ColorValue(std::string_view key) {
  return ParseColor(Field(key), key);
}

std::string JsonReader::String(std::string_view key, std::string fallback) {
  return Has(key) ? String(key) : (read_.emplace(key), std::move(fallback));
}
int JsonReader::Int(std::string_view key, int fallback) {
  return Has(key) ? Int(key) : (read_.emplace(key), fallback);
}
float JsonReader::Float(std::string_view key, float fallback) {
  return Has(key) ? Float(key) : (read_.emplace(key), fallback);
}
bool JsonReader::Bool(std::string_view key, bool fallback) {
  return Has(key) ? Bool(key) : (read_.emplace(key), fallback);
}
Vec3 JsonReader::Vector3(std::string_view key, Vec3 fallback) {
  return Has(key) ? Vector3(key) : (read_.emplace(key), fallback);
}
Color JsonReader::ColorValue(std::string_view key, Color fallback) {
  return Has(key) ? ColorValue(key) : (read_.emplace(key), fallback);
}

JsonReader JsonReader::Object(std::string_view key) {
  const auto& field = Field(key);
  if (!field.is_object()) Fail(key, "expected an object, got " + KindOf(field));
  return JsonReader(field, file_, PathOf(key));
}

std::vector<JsonReader> JsonReader::ObjectArray(std::string_view key) {
  const auto& field = Field(key);
  if (!field.is_array()) Fail(key, "expected a list, got " + KindOf(field));
  std::vector<JsonReader> elements;
  for (size_t i = 0; i < field.size(); ++i) {
    const std::string path = PathOf(key) + "[" + std::to_string(i) + "]";
    if (!field[i].is_object())
      throw FormatError(file_ + ": " + path + ": expected an object, got " + KindOf(field[i]));
    elements.emplace_back(field[i], file_, path);
  }
  return elements;
}

std::vector<std::string> JsonReader::StringArray(std::string_view key) {
  const auto& field = Field(key);
  if (!field.is_array()) Fail(key, "expected a list of strings, got " + KindOf(field));
  std::vector<std::string> strings;
  for (const auto& element : field) {
    if (!element.is_string()) Fail(key, "expected a list of strings");
    strings.push_back(element.get<std::string>());
  }
  return strings;
}

std::vector<Color> JsonReader::ColorArray(std::string_view key) {
  const auto& field = Field(key);
  if (!field.is_array()) Fail(key, "expected a list of colours, got " + KindOf(field));
  std::vector<Color> colors;
  for (size_t i = 0; i < field.size(); ++i)
    colors.push_back(ParseColor(field[i], std::string(key) + "[" + std::to_string(i) + "]"));
  return colors;
}

void JsonReader::RejectUnknownFields() const {
  for (const auto& [key, value] : value_.items()) {
    (void)value;
    if (!read_.contains(key)) Fail(key, "unknown field");
  }
}

}  // namespace thumparo
