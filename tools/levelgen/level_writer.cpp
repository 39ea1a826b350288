/*
 * Builds the whole level text by joining strings, so that the order of fields and the line breaks
 * are fixed here; the JSON library only escapes strings. Small helpers turn a number, text, colour
 * or sky into a finished JSON fragment, and the larger ones join those fragments without quoting
 * them again. Each piece goes through a visitor that collects the fields of its type. Nothing here
 * touches a file: the caller gets the text and writes it.
 */
#include "levelgen/level_writer.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace thumparo {

namespace {

std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", static_cast<double>(value));
  std::string out = text;
  out.erase(out.find_last_not_of('0') + 1);
  if (out.back() == '.') out.pop_back();
  return out == "-0" ? "0" : out;
}

// Adds the quotes and escapes what JSON requires. The library throws on text that is not valid
// UTF-8.
std::string Quoted(const std::string& text) {
  return nlohmann::json(text).dump();
}

// The clamp keeps each channel to two hex digits, which the buffer needs: a hash, six digits and
// the closing null fill its eight characters. A channel of 0.5 gives 127.5, rounds to 128 and is
// written as 80.
std::string Hex(const Color& color) {
  char text[8];
  auto channel = [](float c) {
    return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255));
  };
  std::snprintf(text, sizeof text, "#%02X%02X%02X", channel(color.r), channel(color.g),
                channel(color.b));
  return Quoted(text);
}

std::string Sky(const SkyColors& sky) {
  return "{\"top\": " + Hex(sky.top) + ", \"bottom\": " + Hex(sky.bottom) + "}";
}

const char* LayoutName(CrowdLayout layout) {
  switch (layout) {
    case CrowdLayout::Row:
      return "row";
    case CrowdLayout::Column:
      return "column";
    case CrowdLayout::Block:
      return "block";
    case CrowdLayout::Zigzag:
      return "zigzag";
  }
  // For a value outside the enum; the switch covers the named ones.
  return "row";
}

// The fields of one piece after its type, z and x, in the order docs/levels.md lists them.
class PieceFields {
 public:
  // Grows with each Add, so one PieceFields serves one piece.
  std::string text;

  // `value` must already be JSON: text goes through Quoted first, while numbers and true or false
  // go in bare. The leading comma relies on a field standing before it, which PieceLine's type and
  // z provide.
  void Add(const char* key, const std::string& value) {
    text += std::string(", \"") + key + "\": " + value;
  }
  void Add(const char* key, float value) { Add(key, Number(value)); }
  void Add(const char* key, int value) { Add(key, std::to_string(value)); }

  void operator()(const CrowdPiece& crowd) {
    Add("color", Quoted(crowd.color));
    Add("count", crowd.count);
    Add("layout", Quoted(LayoutName(crowd.layout)));
    Add("spacing", crowd.spacing);
    if (crowd.layout == CrowdLayout::Block) Add("columns", crowd.columns);
  }
  void operator()(const GatePiece& gate) {
    Add("color", Quoted(gate.color));
    // Compared with the default of a fresh GatePiece, so a change to that default also changes
    // which files carry a width.
    if (gate.width != GatePiece{}.width) Add("width", gate.width);
  }
  void operator()(const DiamondPiece& diamonds) {
    Add("count", diamonds.count);
    Add("layout", Quoted(LayoutName(diamonds.layout)));
    Add("spacing", diamonds.spacing);
  }
  void operator()(const WallPiece& wall) {
    Add("width", wall.width);
    Add("rows", wall.rows);
  }
  void operator()(const LavaPiece& lava) {
    Add("width", lava.width);
    Add("length", lava.length);
  }
  void operator()(const ButtonPiece& button) {
    Add("gateZ", button.gateZ);
    if (button.gateWidth != ButtonPiece{}.gateWidth) Add("gateWidth", button.gateWidth);
  }
  void operator()(const SwingingPiece& swinging) { Add("length", swinging.length); }
  void operator()(const SlidingPiece& sliding) { Add("width", sliding.width); }
  void operator()(const SpinningPiece& spinning) { Add("length", spinning.length); }
  void operator()(const RotatorPiece& rotator) {
    Add("length", rotator.length);
    Add("speed", rotator.speed);
    // Written only when false, so a deadly rotator has no such field.
    if (!rotator.deadly) Add("deadly", "false");
  }
  void operator()(const WaterPiece& water) {
    Add("width", water.width);
    Add("length", water.length);
  }
  void operator()(const CameraPiece& camera) {
    Add("switchOn", camera.switchOn ? "true" : "false");
  }
  void operator()(const RampPiece& ramp) {
    Add("length", ramp.length);
    Add("rise", ramp.rise);
  }
  void operator()(const StepPiece& step) {
    Add("height", step.height);
    Add("length", step.length);
  }
  // Empty, but needed: std::visit compiles only if the visitor accepts each type the settings can
  // hold.
  void operator()(const StopPointPiece&) {}
  void operator()(const FinishPiece&) {}
};

// Pieces whose x the level builder does not use: the file leaves it out.
bool UsesX(const PieceSettings& settings) {
  // A new piece type counts as using x until it is listed here.
  return !std::holds_alternative<CameraPiece>(settings) &&
         !std::holds_alternative<RampPiece>(settings) &&
         !std::holds_alternative<StepPiece>(settings) &&
         !std::holds_alternative<StopPointPiece>(settings) &&
         !std::holds_alternative<FinishPiece>(settings);
}

// One piece as a single-line object: type, z and perhaps x, then the fields of its type.
std::string PieceLine(const TrackPiece& piece) {
  std::string line = std::string("{\"type\": ") + Quoted(PieceTypeName(piece.settings)) +
                     ", \"z\": " + Number(piece.z);
  // The test is on the written text, not the float: an x of 0.0002 would print as 0 and is left
  // out too.
  if (UsesX(piece.settings) && Number(piece.x) != "0") line += ", \"x\": " + Number(piece.x);
  PieceFields fields;
  // `fields` is passed as a named object, so the visitor fills this very one and its text can be
  // read afterwards.
  std::visit(fields, piece.settings);
  return line + fields.text + "}";
}

// Puts each item on its own line, with commas between items and none after the last. The closing
// bracket sits two spaces further left than the items, so `indent` must have at least two
// characters. An empty list still gives valid JSON: two brackets with a line break between.
template <class T, class Format>
std::string List(const std::vector<T>& items, Format format, const std::string& indent) {
  std::string text = "[";
  for (size_t i = 0; i < items.size(); ++i)
    text += (i == 0 ? "\n" : ",\n") + indent + format(items[i]);
  return text + "\n" + indent.substr(2) + "]";
}

}  // namespace

std::string LevelFileText(const LevelData& level) {
  const LevelEnvironment& environment = level.environment;
  std::string text = "{\n  \"schemaVersion\": " + std::to_string(kLevelSchemaVersion) + ",\n";
  if (!level.title.empty()) text += "  \"title\": " + Quoted(level.title) + ",\n";
  text += "  \"environment\": {\n    \"skies\": " + List(environment.skies, Sky, "      ") + ",\n";
  std::string fogs;
  // An empty string marks the first item, which gets no comma; this works because a quoted item is
  // never empty. The water textures below are joined the same way.
  for (const Color& fog : environment.fogColors) fogs += (fogs.empty() ? "" : ", ") + Hex(fog);
  std::string waters;
  for (const std::string& water : environment.waterTextures)
    waters += (waters.empty() ? "" : ", ") + Quoted(water);
  text += "    \"fogColors\": [" + fogs + "],\n";
  text += "    \"waterTextures\": [" + waters + "],\n";
  text += "    \"rainbow\": {\"sky\": " + Sky(environment.rainbowSky) +
          ", \"fogColor\": " + Hex(environment.rainbowFog) +
          ", \"waterTexture\": " + Quoted(environment.rainbowWater) + "}\n  },\n";
  text += "  \"thresholds\": {\"toObtainCrown\": " + std::to_string(level.toObtainCrown) +
          ", \"totalCollectablePartner\": " + std::to_string(level.totalCollectablePartner) +
          ", \"toObtainPowerUp\": " + std::to_string(level.toObtainPowerUp) + "},\n";
  if (level.isSpecialLevel) text += "  \"isSpecialLevel\": true,\n";
  const PlayerRates& player = level.player;
  text += "  \"player\": {\"increaseRate\": " + Number(player.increaseRate) +
          ", \"mulRate\": " + Number(player.mulRate) +
          ", \"damageRate\": " + Number(player.damageRate);
  // Left out when it equals the default speed, as with a gate's width.
  if (player.speed != PlayerRates{}.speed) text += ", \"speed\": " + Number(player.speed);
  text += "},\n";
  text += "  \"boss\": {\"scale\": " + Number(level.boss.scale) +
          ", \"mulRate\": " + Number(level.boss.mulRate) +
          ", \"damageRate\": " + Number(level.boss.damageRate) + "},\n";
  // Pieces keep the order they have in the level; nothing is sorted here.
  text += "  \"pieces\": " + List(level.pieces, PieceLine, "    ") + "\n}\n";
  return text;
}

}  // namespace thumparo
