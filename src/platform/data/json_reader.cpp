/*
 * Turns JSON text into a document tree and reads typed fields out of its objects, with kinds and
 * most ranges checked. A SAX builder grows the tree and tracks the open containers, so a number
 * that overflows can be named by its field path. A JsonReader then wraps one object; its getters
 * look fields up through Field and OptionalField, which note each key in read_.
 * RejectUnknownFields compares the object with that record, so it must run after the last read,
 * once for each nested reader as well.
 */
#include "platform/data/json_reader.h"

#include <cmath>
#include <limits>

#include "platform/data/file_access.h"
#include "platform/data/text_escape.h"

namespace thumparo {

namespace {

std::string KindOf(const nlohmann::json& value) {
  if (value.is_null()) return "null";
  if (value.is_boolean()) return "a boolean";
  // Tested before is_number(), which is true for integers too and would call them "a number".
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

// Builds the document as the library's own parser would, knowing at each moment the path of
// the field being read, so a number too large for a double is named by its field.
class PathTrackingBuilder : public nlohmann::json_sax<nlohmann::json> {
 public:
  PathTrackingBuilder(std::string_view text, const std::string& fileLabel)
      : text_(text), fileLabel_(fileLabel) {}

  // Moves the tree out, so it is called once, after the parse has succeeded.
  nlohmann::json Take() { return std::move(root_); }

  bool null() override { return Put(nullptr); }
  bool boolean(bool value) override { return Put(value); }
  bool number_integer(number_integer_t value) override { return Put(value); }
  bool number_unsigned(number_unsigned_t value) override { return Put(value); }
  bool number_float(number_float_t value, const string_t&) override { return Put(value); }
  bool string(string_t& value) override { return Put(std::move(value)); }
  // JSON text never produces this event; the interface is abstract and demands the override.
  bool binary(binary_t& value) override { return Put(nlohmann::json::binary(std::move(value))); }
  bool start_object(std::size_t) override { return Open(nlohmann::json::object()); }
  // The key arrives before its value: it is kept here until Place stores the value under it, and
  // Path can name the field meanwhile.
  bool key(string_t& key) override {
    open_.back().key = key;
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(nlohmann::json::array()); }
  bool end_array() override { return Close(); }

  // Throws instead of returning false, so a failed parse never gets as far as Take.
  bool parse_error(std::size_t position, const std::string& lastToken,
                   const nlohmann::json::exception& error) override {
    constexpr int kNumberOverflow = 406;
    if (error.id == kNumberOverflow)
      throw FormatError(fileLabel_ + ": " + Path() + ": number out of range (" + lastToken + ")");
    // The position counts the bytes read so far, so the last one read is at position - 1; zero is
    // kept from wrapping around.
    const auto [line, column] = LineAndColumn(text_, position > 0 ? position - 1 : 0);
    std::string message = error.what();
    // Keep the reason, drop the library's own prefix.
    if (const auto at = message.find(": "); at != std::string::npos) message.erase(0, at + 2);
    throw FormatError(fileLabel_ + ":" + std::to_string(line) + ":" + std::to_string(column) +
                      ": not valid JSON (" + message + ")");
  }

 private:
  struct Container {
    // Points into the tree under root_. Only the innermost open container grows, and nothing in
    // open_ points at its children, so a reallocating push_back leaves these pointers valid.
    nlohmann::json* value;
    std::string key;  // of the member being read, in an object
  };

  // Stores a value where the parse stands (root, end of the open list, or under the pending key)
  // and returns its final address, which Open needs. A repeated key overwrites: {"a":1,"a":2}
  // keeps 2.
  nlohmann::json* Place(nlohmann::json value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Container& top = open_.back();
    if (top.value->is_array()) {
      top.value->push_back(std::move(value));
      return &top.value->back();
    }
    return &((*top.value)[top.key] = std::move(value));
  }
  bool Put(nlohmann::json value) {
    Place(std::move(value));
    return true;
  }
  // The empty container goes into the tree first and is filled in place through the pointer, so
  // Close has only to pop it.
  bool Open(nlohmann::json empty) {
    open_.push_back({Place(std::move(empty)), ""});
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }

  // "pieces[3].z": the path of the value being read, as JsonReader names fields.
  std::string Path() const {
    std::string path;
    for (size_t i = 0; i < open_.size(); ++i) {
      const nlohmann::json& container = *open_[i].value;
      if (container.is_array()) {
        // Inside an element the element is in place already; a plain value is not yet.
        const size_t index = container.size() - (i + 1 < open_.size() ? 1 : 0);
        path += "[" + std::to_string(index) + "]";
      } else {
        path += (path.empty() ? "" : ".") + open_[i].key;
      }
    }
    return path.empty() ? "top level" : path;
  }

  std::string_view text_;
  // Borrowed like text_: both must outlive the builder, as they do within ParseJsonText.
  const std::string& fileLabel_;
  nlohmann::json root_;
  std::vector<Container> open_;
};

}  // namespace

nlohmann::json ParseJsonText(std::string_view text, const std::string& fileLabel) {
  PathTrackingBuilder builder(text, fileLabel);
  try {
    // The result is not checked because a failure throws. Text left over after the document counts
    // as a syntax error.
    nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
  } catch (const FormatError& e) {
    // The message can hold keys and tokens from the text, so it is escaped as a whole, label
    // included.
    throw FormatError(EscapeControls(e.what()));
  }
  return builder.Take();
}

nlohmann::json ReadJsonFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
  const std::string name = file.string();
  std::string text, problem;
  if (!ReadRegularFile(file, maxBytes, text, problem))
    throw FormatError(EscapeControls(name) + ": " + problem);
  // The name goes in unescaped, since ParseJsonText escapes its own messages.
  return ParseJsonText(text, name);
}

JsonReader::JsonReader(const nlohmann::json& value, std::string file, std::string path)
    : value_(value), file_(std::move(file)), path_(std::move(path)) {
  // Checked once here, so the methods below can look up and iterate members without asking again.
  if (!value_.is_object())
    throw FormatError(EscapeControls(file_ + ": " +
                                     (path_.empty() ? std::string("top level") : path_) +
                                     ": expected an object, got " + KindOf(value_)));
}

std::string JsonReader::PathOf(std::string_view key) const {
  return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

// An empty key blames the object itself. It never returns, so callers use the field right after
// their check.
void JsonReader::Fail(std::string_view key, const std::string& problem) const {
  // Values and keys come from the file: the line stays one line whatever they hold.
  throw FormatError(
      EscapeControls(file_ + ": " + (key.empty() ? path_ : PathOf(key)) + ": " + problem));
}

// Does not note the key: a field that is only asked about still counts as unknown.
bool JsonReader::Has(std::string_view key) const {
  return value_.contains(key);
}

const nlohmann::json* JsonReader::OptionalField(std::string_view key) {
  // Noted before the lookup, so a field that then fails its type check still counts as read.
  read_.emplace(key);
  const auto it = value_.find(key);
  // Null means absent; a JSON null that is present comes back as a field and fails the getters'
  // type checks.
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
  // A number written as 2.0 is stored as floating point and refused here.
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
  // Checked as a double before narrowing: 1e30 lies below the largest float (about 3.4e38), so the
  // cast cannot overflow.
  if (!std::isfinite(number) || std::abs(number) > 1e30) Fail(key, "number out of range");
  return static_cast<float>(number);
}

bool JsonReader::Bool(std::string_view key) {
  const auto& field = Field(key);
  if (!field.is_boolean()) Fail(key, "expected true or false, got " + KindOf(field));
  return field.get<bool>();
}

Vec3 JsonReader::Vector3(std::string_view key) {
  const auto& field = Field(key);
  // The size is settled first, so the indexing below stays in bounds; a bad element is reported
  // under the whole field's name.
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

// The key serves only the messages, so it may be an element's label such as "tints[2]"; noting it
// as read is left to the caller.
Color JsonReader::ParseColor(const nlohmann::json& value, std::string_view key) const {
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    // Hex digits alone may follow the '#', so std::stoi below meets no sign, space or stray
    // letter.
    const bool shapeOk = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                         text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!shapeOk) Fail(key, "expected a colour like \"#FF8800\" or [1, 0.5, 0]");
    Color color{0, 0, 0, 1};
    // Each step takes the two digits at i + 1 into channel i / 2. "#FF8800" gives 255/255 = 1,
    // 136/255 = about 0.533 and 0, and alpha keeps its 1.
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
      // Written as a negated range so that NaN, which fails both comparisons, is refused too.
      if (!(channel >= 0.0f && channel <= 1.0f)) Fail(key, "colour channels go from 0 to 1");
      color[static_cast<int>(i)] = channel;
    }
    return color;
  }
  // A list of the wrong length ends up here as well, reported as "got a list".
  Fail(key, "expected a colour like \"#FF8800\" or [1, 0.5, 0], got " + KindOf(value));
}

Color JsonReader::ColorValue(std::string_view key) {
  return ParseColor(Field(key), key);
}

// A present field goes through the required overload, so a wrong type or a null fails rather than
// giving the fallback. The overloads below work alike, and a fallback is returned as passed,
// without range checks.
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

// The nested reader refers to the document, not to this reader, and starts with an empty record:
// checking this object for unknown fields does not check the nested one.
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
    // The index becomes part of the element's own path, so its fields are reported as
    // "pieces[3].z".
    const std::string path = PathOf(key) + "[" + std::to_string(i) + "]";
    if (!field[i].is_object())
      throw FormatError(
          EscapeControls(file_ + ": " + path + ": expected an object, got " + KindOf(field[i])));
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

// Goes through the members in the object's key order, which is sorted, so the field reported need
// not be the first in the file.
void JsonReader::RejectUnknownFields() const {
  for (const auto& [key, value] : value_.items()) {
    (void)value;
    if (!read_.contains(key)) Fail(key, "unknown field");
  }
}

}  // namespace thumparo
