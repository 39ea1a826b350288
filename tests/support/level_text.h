// The text of a small level file around a given track, for tests that play a file of their own:
// one sky, fog and water, the rainbow's look and small thresholds, so the test writes only the
// pieces it is about.
#pragma once

#include <string>
#include <string_view>

namespace thumparo::testing {

inline std::string LevelText(std::string_view pieces) {
  return std::string(R"({
  "schemaVersion": 1,
  "environment": {
    "skies": [{"top": "#4FA8FF", "bottom": "#DDF1FF"}], "fogColors": ["#CFE8FF"],
    "waterTextures": ["lagoon"],
    "rainbow": {"sky": {"top": "#FF66CC", "bottom": "#66FFFF"}, "fogColor": "#FFD0F0",
                "waterTexture": "rainbow"}
  },
  "thresholds": {"toObtainCrown": 2, "totalCollectablePartner": 3, "toObtainPowerUp": 3},
  "pieces": [)") +
         std::string(pieces) + "]\n}\n";
}

// Three fast blades across the whole track: the bot loses at once.
inline constexpr std::string_view kBladesAcrossTheTrack = R"(
    {"type": "rotator", "z": 30, "speed": 300, "length": 20},
    {"type": "rotator", "z": 32, "speed": -300, "length": 20},
    {"type": "rotator", "z": 34, "speed": 250, "length": 20},
    {"type": "stopPoint", "z": 80}, {"type": "finish", "z": 90})";

}  // namespace thumparo::testing
