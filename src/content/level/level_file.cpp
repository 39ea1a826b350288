/*
 * Turns a level's JSON into a checked LevelData, or stops with an error naming the bad field.
 * LoadLevelFile reads the file and hands the JSON to ParseLevel, which checks the schema version
 * first, then fills the environment, the thresholds, the optional player and boss rates and last
 * the pieces, through ReadPieces. Numbers pass through the level_fields helpers, which hold them
 * to a range. Each object's reader ends with RejectUnknownFields, after its known fields have been
 * asked for, so a misspelt name is reported rather than ignored.
 */
#include "content/level/level_file.h"

#include <algorithm>
#include <cstdio>

#include "content/level/level_fields.h"
#include "platform/data/json_reader.h"
#include "platform/data/text_escape.h"

namespace thumparo {
namespace level_fields {

// A number as a designer wrote it: 0.9, not 0.8999999761581421.
std::string Number(float value) {
  char text[32];
  // %g keeps six significant digits and drops trailing zeros, which hides the float's rounding
  // error; 32 characters hold its longest result.
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

namespace {

void CheckRange(JsonReader& reader, std::string_view key, float value, float low, float high) {
  // Both ends are allowed: a speed of 5000 passes against 1 to 5000, 5001 fails.
  if (value < low || value > high)
    reader.Fail(key,
                "must be from " + Number(low) + " to " + Number(high) + ", got " + Number(value));
}

}  // namespace

// The fallback is checked too, so a default must lie in its own range. Leaving out the fallback in
// a call still compiles, but picks the overload below and makes the field required.
float Ranged(JsonReader& reader, std::string_view key, float fallback, float low, float high) {
  const float value = reader.Float(key, fallback);
  CheckRange(reader, key, value, low, high);
  return value;
}

// A required number.
float Ranged(JsonReader& reader, std::string_view key, float low, float high) {
  const float value = reader.Float(key);
  CheckRange(reader, key, value, low, high);
  return value;
}

int RangedInt(JsonReader& reader, std::string_view key, int fallback, int low, int high) {
  const int value = reader.Int(key, fallback);
  if (value < low || value > high)
    reader.Fail(key, "must be from " + std::to_string(low) + " to " + std::to_string(high) +
                         ", got " + std::to_string(value));
  return value;
}

}  // namespace level_fields

using namespace level_fields;

namespace {

SkyColors Sky(JsonReader reader) {
  SkyColors sky{reader.ColorValue("top"), reader.ColorValue("bottom")};
  reader.RejectUnknownFields();
  return sky;
}

// Returns the name unchanged if it matches a known texture exactly, case included. The key only
// tells the error which field to blame.
std::string WaterName(JsonReader& reader, const std::string& name, std::string_view key) {
  const auto& known = WaterTextureNames();
  if (std::find(known.begin(), known.end(), name) == known.end()) {
    std::string list;
    for (const auto& n : known) list += (list.empty() ? "" : ", ") + n;
    reader.Fail(key, "unknown water texture " + Quoted(name) + " (known: " + list + ")");
  }
  return name;
}

LevelEnvironment ReadEnvironment(JsonReader reader) {
  LevelEnvironment environment;
  for (auto& sky : reader.ObjectArray("skies")) environment.skies.push_back(Sky(sky));
  environment.fogColors = reader.ColorArray("fogColors");
  for (const auto& name : reader.StringArray("waterTextures"))
    environment.waterTextures.push_back(WaterName(reader, name, "waterTextures"));
  // Without this check an empty list would pass the two below, since 0 is not less than 0.
  if (environment.skies.empty()) reader.Fail("skies", "needs at least one sky");
  // Sky i takes fog colour i, so three skies with two fog colours fail; a fourth colour is
  // accepted and has no sky to go with.
  if (environment.fogColors.size() < environment.skies.size())
    reader.Fail("fogColors", "needs a fog colour for each of the " +
                                 std::to_string(environment.skies.size()) + " skies");
  if (environment.waterTextures.size() < environment.skies.size())
    reader.Fail("waterTextures", "needs a water texture for each of the " +
                                     std::to_string(environment.skies.size()) + " skies");
  JsonReader rainbow = reader.Object("rainbow");
  environment.rainbowSky = Sky(rainbow.Object("sky"));
  environment.rainbowFog = rainbow.ColorValue("fogColor");
  // Read through the rainbow's own reader, so a failure is reported against that object.
  environment.rainbowWater = WaterName(rainbow, rainbow.String("waterTexture"), "waterTexture");
  rainbow.RejectUnknownFields();
  reader.RejectUnknownFields();
  return environment;
}

}  // namespace

const std::vector<std::string>& WaterTextureNames() {
  static const std::vector<std::string> names = {"lagoon", "ocean", "mint",   "dusk",
                                                 "night",  "candy", "rainbow"};
  return names;
}

// The names stand in the order of PieceSettings' alternatives, as index() picks them: CrowdPiece
// is 0, "crowd", and FinishPiece 15, "finish". A new piece type needs its name at the same place
// in this list.
const char* PieceTypeName(const PieceSettings& settings) {
  static const char* const names[] = {
      "crowd",    "gate",    "diamonds", "wall",   "lava", "button", "swinging",  "sliding",
      "spinning", "rotator", "water",    "camera", "ramp", "step",   "stopPoint", "finish"};
  return names[settings.index()];
}

LevelData ParseLevel(const nlohmann::json& json, const std::string& fileLabel) {
  JsonReader level(json, fileLabel);
  // Checked before anything else, so a file from a newer schema fails for its version and not for
  // some field this reader doesn't know.
  const int version = level.Int("schemaVersion");
  if (version < 1) level.Fail("schemaVersion", "must be 1 or more");
  if (version > kLevelSchemaVersion)
    level.Fail("schemaVersion", "version " + std::to_string(version) +
                                    " is newer than this game reads (" +
                                    std::to_string(kLevelSchemaVersion) + ")");
  LevelData data;
  data.file = fileLabel;
  data.title = level.String("title", "");
  data.environment = ReadEnvironment(level.Object("environment"));
  {
    JsonReader thresholds = level.Object("thresholds");
    // The fallbacks 5, 20 and 10 repeat the initial values in LevelData; change them together.
    data.toObtainCrown = RangedInt(thresholds, "toObtainCrown", 5, 1, 1000);
    data.totalCollectablePartner = RangedInt(thresholds, "totalCollectablePartner", 20, 1, 10000);
    data.toObtainPowerUp = RangedInt(thresholds, "toObtainPowerUp", 10, 1, 1000);
    thresholds.RejectUnknownFields();
  }
  // Read ahead of the pieces, because ReadPieces takes it.
  data.isSpecialLevel = level.Bool("isSpecialLevel", false);
  if (level.Has("player")) {
    JsonReader player = level.Object("player");
    // The value already in data is the fallback, so the defaults live only in PlayerRates, whether
    // the whole object or one field is left out.
    data.player.increaseRate =
        Ranged(player, "increaseRate", data.player.increaseRate, 0.01f, 1.0f);
    data.player.mulRate = Ranged(player, "mulRate", data.player.mulRate, 0.01f, 100.0f);
    data.player.damageRate = Ranged(player, "damageRate", data.player.damageRate, 0.01f, 100.0f);
    data.player.speed = Ranged(player, "speed", data.player.speed, 1.0f, 5000.0f);
    player.RejectUnknownFields();
  }
  if (level.Has("boss")) {
    JsonReader boss = level.Object("boss");
    data.boss.scale = Ranged(boss, "scale", data.boss.scale, 0.5f, 10.0f);
    data.boss.mulRate = Ranged(boss, "mulRate", data.boss.mulRate, 0.01f, 100.0f);
    data.boss.damageRate = Ranged(boss, "damageRate", data.boss.damageRate, 0.01f, 100.0f);
    boss.RejectUnknownFields();
  }
  data.pieces = ReadPieces(level, data.isSpecialLevel);
  level.RejectUnknownFields();
  return data;
}

// The path doubles as the label that ParseLevel gives its reader and keeps in data.file.
LevelData LoadLevelFile(const std::filesystem::path& file) {
  return ParseLevel(ReadJsonFile(file, kMaxLevelFileBytes), file.string());
}

}  // namespace thumparo
