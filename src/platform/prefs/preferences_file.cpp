/*
 * Reads a SQLite table of keys and values into memory while leaving the file it reads unchanged.
 * ReadPreferencesFile turns away what cannot be a store, copies the file and its journal into a
 * temporary folder, then checks the copy and reads its rows. ReadUnlocked does without copy and
 * check and opens the file in place as immutable. Both pass an open connection to ReadEntries,
 * whose success is SQLITE_DONE rather than SQLITE_OK, and both fetch SQLite's message before they
 * close that connection.
 */
#include "platform/prefs/preferences_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/data/file_access.h"
#include "platform/data/text_escape.h"

namespace thumparo {

namespace {

// A file: URI for SQLite, with the characters that URIs give a meaning escaped.
std::string FileUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  for (const unsigned char c : std::filesystem::absolute(file).string()) {
    // The two range tests cover control characters, the space and the bytes of non-ASCII
    // characters; c is unsigned so that those bytes compare and print as 80 to FF. The path "/a
    // b#1" becomes "file:/a%20b%231", to which a caller can append a query of its own.
    if (c == '%' || c == '?' || c == '#' || c < 0x21 || c >= 0x7f) {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri;
}

}  // namespace

int ReadEntries(sqlite3* database, PrefEntries& entries, std::vector<std::string>& warnings) {
  sqlite3_stmt* read = nullptr;
  if (sqlite3_prepare_v2(database, "SELECT key, value FROM prefs;", -1, &read, nullptr) !=
      SQLITE_OK)
    return sqlite3_extended_errcode(database);
  int code = SQLITE_ROW;
  while ((code = sqlite3_step(read)) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
    if (!keyText) continue;
    // The text is fetched before its byte count, as the count is that of the converted text;
    // building from a count also keeps a key with a zero byte whole.
    const std::string key(keyText, static_cast<size_t>(sqlite3_column_bytes(read, 0)));
    switch (sqlite3_column_type(read, 1)) {
      case SQLITE_INTEGER: {
        const sqlite3_int64 number = sqlite3_column_int64(read, 1);
        constexpr sqlite3_int64 kLow = std::numeric_limits<int>::min();
        constexpr sqlite3_int64 kHigh = std::numeric_limits<int>::max();
        // The clamp works in 64 bits, before narrowing: 3000000000 becomes 2147483647, which
        // differs from the stored number and so earns a warning.
        const int value = static_cast<int>(number < kLow ? kLow : number > kHigh ? kHigh : number);
        if (value != number)
          warnings.push_back(Quoted(key) + " holds " + std::to_string(number) +
                             ", beyond the 32-bit range; it reads as " + std::to_string(value));
        entries[key] = value;
        break;
      }
      case SQLITE_TEXT:
        entries[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(read, 1)),
                                   static_cast<size_t>(sqlite3_column_bytes(read, 1)));
        break;
      // Floating-point numbers, blobs and NULL end here, and the loop goes on with the next row.
      default:
        warnings.push_back(Quoted(key) +
                           " holds a value that is neither an integer nor a text; its default "
                           "is used");
    }
  }
  // The error belongs to the connection's latest call, so it is fetched before sqlite3_finalize.
  if (code != SQLITE_DONE) code = sqlite3_extended_errcode(database);
  sqlite3_finalize(read);
  return code;
}

int QuickCheck(sqlite3* database, std::string& complaint) {
  complaint.clear();
  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(database, "PRAGMA quick_check;", -1, &check, nullptr) != SQLITE_OK)
    return sqlite3_extended_errcode(database);
  int code = SQLITE_ROW;
  int more = 0;  // complaints after the first
  while ((code = sqlite3_step(check)) == SQLITE_ROW) {
    const auto* row = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    std::string answer = row ? row : "";
    if (answer == "ok") continue;
    // Later complaints are only counted: three complaining rows give the first one's text and "and
    // 2 more problems".
    if (!complaint.empty()) {
      ++more;
      continue;
    }
    // The first complaint comes after a line naming the database ("*** in database main ***"),
    // which says nothing of what is damaged; the first line after it does, and keeps the report
    // one line.
    if (answer.starts_with("*** ")) {
      const auto end = answer.find('\n');
      // If no line follows the one naming the database, nothing is left, and the complaint becomes
      // "no answer".
      answer.erase(0, end == std::string::npos ? answer.size() : end + 1);
    }
    if (const auto end = answer.find('\n'); end != std::string::npos) answer.resize(end);
    // A complaint must never end up empty here, because ReadPreferencesFile takes an empty one for
    // a sound file.
    complaint = answer.empty() ? "no answer" : EscapeControls(answer);
  }
  if (more > 0)
    complaint += " and " + std::to_string(more) + (more == 1 ? " more problem" : " more problems");
  // SQLITE_OK means that the check ran to its end, not that the file is sound; the complaint tells
  // that.
  code = code == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(database);
  sqlite3_finalize(check);
  return code;
}

bool MayBeAStore(const std::filesystem::path& file, std::string& problem) {
  static constexpr char kHeader[] = "SQLite format 3";  // with its terminating zero: 16 bytes
  // O_NONBLOCK keeps the open from hanging on a FIFO that has no writer, so that fstat can tell
  // what it is.
  const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  struct stat status {};
  if (fd < 0 || fstat(fd, &status) != 0) {
    if (fd >= 0) close(fd);
    return true;  // unreadable is not the same as not a store: the opening says which it is
  }
  char start[sizeof kHeader] = {};
  const ssize_t got = S_ISREG(status.st_mode) ? pread(fd, start, sizeof start, 0) : -1;
  // On POSIX, closing any descriptor of a file drops the locks this process holds on it, so this
  // look belongs before SQLite opens the same file.
  close(fd);
  const auto size = static_cast<std::uintmax_t>(status.st_size);
  if (!S_ISREG(status.st_mode)) {
    problem = "not a regular file";
  } else if (size > kMaxStoreBytes) {
    problem = "it is " + std::to_string(size) + " bytes long; stores of at most " +
              std::to_string(kMaxStoreBytes) + " bytes are read";
  } else if (size > 0 && (got != static_cast<ssize_t>(sizeof start) ||
                          std::memcmp(start, kHeader, sizeof start) != 0)) {
    // A file of 1 to 15 bytes ends here too, since pread then returns fewer than the 16 bytes
    // asked for; an empty file passes.
    problem = "file is not a database";
  } else {
    return true;
  }
  return false;
}

bool ReadUnlocked(const std::filesystem::path& file, PrefEntries& entries,
                  std::vector<std::string>& warnings, std::string& problem) {
  sqlite3* database = nullptr;
  const std::string uri = FileUri(file) + "?immutable=1";
  int code =
      sqlite3_open_v2(uri.c_str(), &database, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  if (code == SQLITE_OK) {
    sqlite3_extended_result_codes(database, 1);
    code = ReadEntries(database, entries, warnings);
  }
  const bool read = code == SQLITE_DONE;
  // SQLite leaves the handle null when it has no memory for one; only the code is left to describe
  // the failure then.
  if (!read) problem = database ? sqlite3_errmsg(database) : sqlite3_errstr(code);
  // A connection whose opening failed must be closed as well; closing null does nothing.
  sqlite3_close_v2(database);
  return read;
}

bool ReadPreferencesFile(const std::filesystem::path& file, PrefEntries& entries,
                         std::vector<std::string>& warnings, std::string& problem) {
  const std::string name = file.string();
  std::error_code error;
  if (const std::string standing = NotRegularOrAbsent(file); !standing.empty()) {
    problem =
        name + " " + standing + (standing.starts_with("is ") ? ", not a preferences file" : "");
    return false;
  }
  if (!MayBeAStore(file, problem)) {
    problem = name + " is not a readable store (" + problem + ")";
    return false;
  }
  // SQLite writes beside any file it opens (its shared-memory index, the journal's recovery),
  // even to read; a private copy keeps the inspected files exactly as they are.
  std::string pattern =
      (std::filesystem::temp_directory_path(error) / "thumparo-prefs-XXXXXX").string();
  // mkdtemp replaces the X's in the pattern itself, so afterwards the string holds the name of the
  // new folder.
  if (error || !mkdtemp(pattern.data())) {
    problem = "cannot make a temporary folder to read " + name + " (" + std::strerror(errno) + ")";
    return false;
  }
  const std::filesystem::path folder = pattern;
  const std::filesystem::path copy = folder / "preferences.db";
  std::filesystem::copy_file(file, copy, error);
  std::filesystem::path journal = file;
  // SQLite finds a journal by the database's name plus "-wal", so the copy's journal must be named
  // after the copy. Without it, changes not yet moved into the main file would be missed.
  journal += "-wal";
  // A journal that is not a regular file (a FIFO would hang the copy) is no journal of a store.
  if (!error && std::filesystem::exists(journal, error) && NotRegularOrAbsent(journal).empty()) {
    std::filesystem::path journalCopy = copy;
    journalCopy += "-wal";
    std::filesystem::copy_file(journal, journalCopy, error);
  }

  bool read = false;
  if (error) {
    problem = name + " cannot be read (" + error.message() + ")";
  } else {
    sqlite3* database = nullptr;
    // Opened for writing so that SQLite can recover the journal and create its index beside the
    // copy.
    int code = sqlite3_open_v2(copy.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr);
    std::string complaint;
    if (code == SQLITE_OK) {
      sqlite3_extended_result_codes(database, 1);
      code = QuickCheck(database, complaint);
    }
    // With a complaint the code stays SQLITE_OK and no row is read, so the test for SQLITE_DONE
    // below reports failure.
    if (code == SQLITE_OK && complaint.empty()) code = ReadEntries(database, entries, warnings);
    read = code == SQLITE_DONE;
    // Extended codes carry the primary one in their low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff is
    // 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    if (!complaint.empty())
      problem = name + " is damaged (quick_check: " + complaint + ")";
    else if (primary == SQLITE_NOTADB || primary == SQLITE_FORMAT)
      problem = name + " is not a readable store (" + sqlite3_errmsg(database) + ")";
    else if (primary == SQLITE_CORRUPT)
      problem = name + " is damaged (" + sqlite3_errmsg(database) + ")";
    else if (!read)
      problem = name + " cannot be read (" +
                (database ? sqlite3_errmsg(database) : sqlite3_errstr(code)) + ")";
    sqlite3_close_v2(database);
  }
  // Runs after the connection is closed and whether or not the read worked; a failure to remove
  // the folder does not change the result.
  std::filesystem::remove_all(folder, error);
  return read;
}

// A variable that is set but empty counts as unset. With only HOME=/home/u the result is
// /home/u/.local/share/Thumparo/preferences.db; nothing is created here.
std::filesystem::path DefaultPreferencesPath() {
  std::filesystem::path base;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
    base = data;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = std::filesystem::current_path();
  }
  return base / "Thumparo" / "preferences.db";
}

}  // namespace thumparo
