// Reading level files (assets/levels/<n>.json; the format is described in docs/levels.md).
//
// A file is read whole and checked field by field before anything is built: the first problem
// throws FormatError with one line naming the file, the piece index and the field
// ("assets/levels/2.json: pieces[4].color: must be Green, Pink or Yellow, got \"Blue\""), so
// no level ever starts from a half-read file. A file over kMaxLevelFileBytes, a track whose
// pieces would make more than kMaxLevelObjects objects and a piece the player could touch before
// its contacts count are refused the same way. "schemaVersion" lets later formats keep older files
// readable; a version newer than this game knows is refused.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/level/level_data.h"

namespace thumparo {

LevelData LoadLevelFile(const std::filesystem::path& file);
LevelData ParseLevel(const nlohmann::json& json, const std::string& fileLabel);

// The names of the water textures the game can generate.
const std::vector<std::string>& WaterTextureNames();

// Half the width of the running track: the player is held within ±kTrackHalfWidth.
inline constexpr float kTrackHalfWidth = 7.5f;

// The player starts at z 0, and its contact rules take their references 0.2 s after the first
// frame: nothing it can touch may lie within its reach before then (its radius of 0.8, plus 0.3 s
// at the run speed of 25, a long first frame included).
inline constexpr float kPlayerStartZ = 0;
inline constexpr float kFirstContactsFrom = 8.5f;

// The most scene objects the pieces of one level may make, and the longest level file.
inline constexpr int64_t kMaxLevelObjects = 20000;
inline constexpr std::uintmax_t kMaxLevelFileBytes = 1 << 20;

// The scene objects a piece makes when it is built (an upper bound for ramps and steps, which
// reshape the floor).
int64_t ObjectsOf(const TrackPiece& piece);
// The bricks in each row of a wall `wallWidth` wide.
int BricksPerRow(float wallWidth);

}  // namespace thumparo
