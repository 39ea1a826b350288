// Reading a preferences file's rows with SQLite, shared by the store and by inspection.
//
// The prefs table holds one row per key: an integer or a text. A row the game cannot use as it
// stands is described in one warning each: an integer beyond 32 bits reads as the nearest
// 32-bit value (so a counter stays at its limit instead of starting over), any other kind of
// value is left out and its key reads as its default. Keys in warnings are quoted with their
// control characters escaped, so every warning is one line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/prefs/preferences_store.h"

struct sqlite3;

namespace thumparo {

// Reads every row it can into `entries`. Returns SQLITE_DONE when the whole table was read,
// otherwise the (extended) code that stopped it; the rows read before it stay in `entries`.
int ReadEntries(sqlite3* database, PrefEntries& entries, std::vector<std::string>& warnings);

// PRAGMA quick_check. Returns SQLITE_OK and leaves `complaint` empty for a sound file, SQLITE_OK
// with the first complaint for a damaged one, or the code that kept the check from running.
int QuickCheck(sqlite3* database, std::string& complaint);

// Whether the regular file `file` may be a store: empty (a fresh one) or starting with SQLite's
// header, and at most kMaxStoreBytes long. False with `problem` saying why not ("file is not a
// database"). It looks without SQLite, which deletes the journal files it cannot use that stand
// beside a file that is not a store: they are someone's, and are kept with it. A file it cannot
// open passes, for SQLite's opening to say why.
inline constexpr std::uintmax_t kMaxStoreBytes = 64u << 20;  // the game's own hold a few pages
bool MayBeAStore(const std::filesystem::path& file, std::string& problem);

// Reads a file without taking a lock and without touching its journal: for a file in a folder
// that cannot be written, where SQLite cannot open it the usual way. Changes still in the
// file's "-wal" journal are not seen. False with `problem` set when it cannot be read.
bool ReadUnlocked(const std::filesystem::path& file, PrefEntries& entries,
                  std::vector<std::string>& warnings, std::string& problem);

}  // namespace thumparo
