// Finding the game's data folder (assets/: settings, levels).
//
// In order: the folder given on the command line; share/thumparo next to the install prefix of
// the executable (<prefix>/bin/thumparo -> <prefix>/share/thumparo); the source tree's assets/
// when run from the build folder. A folder that does not exist is one clear error.
#pragma once

#include <filesystem>
#include <optional>

namespace thumparo {

// Throws std::runtime_error with one line naming what was looked for.
std::filesystem::path FindAssetsDir(const std::optional<std::filesystem::path>& given,
                                    const std::filesystem::path& executable);

// The source tree's assets/ (tests use it).
std::filesystem::path SourceAssetsDir();

}  // namespace thumparo
