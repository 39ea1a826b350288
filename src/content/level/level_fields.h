// The parts of the level file reader shared by its files (level_file.cpp reads the level,
// level_pieces.cpp its track). Every failure is the reader's one-line FormatError.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/level/level_data.h"

namespace thumparo {

class JsonReader;

namespace level_fields {

// A number as a designer wrote it: 0.9, not 0.8999999761581421.
std::string Number(float value);
// A number from `low` to `high`: optional (with its fallback) or required.
float Ranged(JsonReader& reader, std::string_view key, float fallback, float low, float high);
float Ranged(JsonReader& reader, std::string_view key, float low, float high);
int RangedInt(JsonReader& reader, std::string_view key, int fallback, int low, int high);

// The "pieces" of a level, checked piece by piece and as a track.
std::vector<TrackPiece> ReadPieces(JsonReader& level, bool special);

}  // namespace level_fields
}  // namespace thumparo
