// Reading level files (assets/levels/<n>.json; the format is described in docs/levels.md).
//
// A file is read whole and checked field by field before anything is built: the first problem
// throws FormatError with one line naming the file, the piece index and the field
// ("assets/levels/2.json: pieces[4].color: must be Green, Pink or Yellow, got \"Blue\""), so
// no level ever starts from a half-read file. "schemaVersion" lets later formats keep older files
// readable; a version newer than this game knows is refused.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/level_data.h"

namespace thumparo {

LevelData LoadLevelFile(const std::filesystem::path& file);
LevelData ParseLevel(const nlohmann::json& json, const std::string& fileLabel);

// The names of the water textures the game can generate.
const std::vector<std::string>& WaterTextureNames();

// Half the width of the running track: the player is held within ±kTrackHalfWidth.
inline constexpr float kTrackHalfWidth = 7.5f;

}  // namespace thumparo
