/*
 * Picks the data folder by trying candidates in turn and returning the first that exists; when
 * none does, it throws.
 */
#include "content/assets.h"

#include <stdexcept>
#include <system_error>

namespace thumparo {

std::filesystem::path SourceAssetsDir() {
  return THUMPARO_SOURCE_ASSETS;
}

std::filesystem::path FindAssetsDir(const std::optional<std::filesystem::path>& given,
                                    const std::filesystem::path& executable) {
  std::error_code error;
  // A given folder is final: a wrong one throws instead of falling back to another.
  if (given) {
    if (!std::filesystem::is_directory(*given, error))
      throw std::runtime_error("assets folder " + given->string() + " does not exist");
    return *given;
  }
  if (!executable.empty()) {
    // Two steps up from the program: /usr/bin/thumparo leads to /usr/share/thumparo. It must hold
    // levels to be accepted.
    const auto installed = executable.parent_path().parent_path() / "share" / "thumparo";
    if (std::filesystem::is_directory(installed / "levels", error)) return installed;
  }
  const std::filesystem::path installedPrefix = THUMPARO_INSTALL_DATADIR;
  if (std::filesystem::is_directory(installedPrefix / "levels", error)) return installedPrefix;
  const auto source = SourceAssetsDir();
  if (std::filesystem::is_directory(source, error)) return source;
  throw std::runtime_error("no assets folder found (looked next to the program and in " +
                           source.string() + "); give one with --assets DIR");
}

}  // namespace thumparo
