// Strict reading of the game's JSON files (settings, levels).
//
// A JsonReader walks one object and remembers which fields it read, so a field nobody asked for
// is reported as unknown. Every failure throws FormatError with one line that names the file and
// the field's path ("assets/levels/2.json: pieces[3].count: expected an integer, got a string").
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/math.h"

namespace thumparo {

class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads and parses a file; a missing or unreadable file, a folder, a FIFO, a device, a file
// longer than `maxBytes`, a syntax error (with its line and column) and a number too large for a
// double (with its field: "pieces[3].z: number out of range (1e999)") are each a FormatError
// naming the file. Control characters in a message are escaped, so it is always one line.
inline constexpr std::uintmax_t kMaxJsonFileBytes = 1 << 20;
nlohmann::json ReadJsonFile(const std::filesystem::path& file,
                            std::uintmax_t maxBytes = kMaxJsonFileBytes);
nlohmann::json ParseJsonText(std::string_view text, const std::string& fileLabel);

class JsonReader {
 public:
  // `value` must outlive the reader. `path` is the field path of `value` within the file.
  JsonReader(const nlohmann::json& value, std::string file, std::string path = "");

  bool Has(std::string_view key) const;

  // Required fields: a missing field is an error.
  std::string String(std::string_view key);
  int Int(std::string_view key);
  float Float(std::string_view key);
  bool Bool(std::string_view key);
  Vec3 Vector3(std::string_view key);
  Color ColorValue(std::string_view key);  // [r, g, b] or [r, g, b, a], or "#RRGGBB[AA]"

  // Optional fields: `fallback` when absent; a present field of the wrong type is an error.
  std::string String(std::string_view key, std::string fallback);
  int Int(std::string_view key, int fallback);
  float Float(std::string_view key, float fallback);
  bool Bool(std::string_view key, bool fallback);
  Vec3 Vector3(std::string_view key, Vec3 fallback);
  Color ColorValue(std::string_view key, Color fallback);

  // A nested object, or each element of an array of objects.
  JsonReader Object(std::string_view key);
  std::vector<JsonReader> ObjectArray(std::string_view key);
  std::vector<std::string> StringArray(std::string_view key);
  std::vector<Color> ColorArray(std::string_view key);

  // Fails on the first field of this object that was never read.
  void RejectUnknownFields() const;
  [[noreturn]] void Fail(std::string_view key, const std::string& problem) const;

  // Reads the value itself (for readers of array elements that are not objects).
  const nlohmann::json& Value() const { return value_; }
  std::string PathOf(std::string_view key) const;

 private:
  const nlohmann::json& Field(std::string_view key);
  const nlohmann::json* OptionalField(std::string_view key);
  Color ParseColor(const nlohmann::json& value, std::string_view key) const;

  const nlohmann::json& value_;
  std::string file_;
  std::string path_;
  std::set<std::string, std::less<>> read_;
};

}  // namespace thumparo
