// Reading and writing the files a run is given, whatever the names turn out to stand for.
//
// ReadRegularFile reads a regular file of at most `maxBytes` whole. It never waits on what it
// opens (a FIFO is opened without blocking and refused), looks at the opened file itself (so a
// name changed meanwhile cannot slip a device in) and reads at most `maxBytes` + 1 bytes (a file
// that grows while read is refused too). A symbolic link is followed: what it points to must be a
// regular file.
//
// ReplaceFile writes a new file in the folder of `file` and renames it over `file`: a reader never
// sees half a file and a failed or killed write leaves the old one whole. It replaces a regular
// file or nothing: a symbolic link, folder, device, FIFO or socket standing at `file` is refused
// and left as it was, never written through, and so is a folder that does not exist. The folder
// is opened once and the rest is done relative to it, with the name checked again (without
// following a link) just before the rename.
//
// Each refusal sets `problem` to why, a phrase about the file without its name, for the caller's
// own one line: "F: is a FIFO, not a regular file", "cannot write F: it is a symbolic link; only
// a regular file is replaced".
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace thumparo {

bool ReadRegularFile(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string& bytes,
                     std::string& problem);

bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes, std::string& problem);

// Renames `from` to `to` only while nothing stands at `to` (a link to nothing included): never
// over anything, atomically where the system can. False with `problem` set otherwise ("is taken"
// when something stands there).
bool RenameToFreeName(const std::filesystem::path& from, const std::filesystem::path& to,
                      std::string& problem);

// Empty when nothing stands at `file` or a regular file does (a link is not followed), else what
// does stand there ("is a symbolic link"). For a path that is both read and written in place.
std::string NotRegularOrAbsent(const std::filesystem::path& file);

}  // namespace thumparo
