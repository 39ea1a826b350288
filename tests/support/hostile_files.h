// What a file the program is given may turn out to be, for tables of cases: each kind is made in
// a test's folder (or is one of the system's own, such as /dev/zero) together with the reason
// the program's one line about it gives. FolderState() records a folder's entries as they stand,
// links unfollowed, to show that nothing was written through or left behind.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace thumparo::testing {

struct HostileFile {
  const char* name;
  // Makes the kind at `at` and returns the path to give the program: `at`, or a path of the
  // system's own (then nothing is made).
  std::filesystem::path (*make)(const std::filesystem::path& at);
  const char* says;  // in the one line about it
};

inline void PrintTo(const HostileFile& hostile, std::ostream* out) {
  *out << hostile.name;
}

namespace hostile {

namespace fs = std::filesystem;

inline fs::path Fifo(const fs::path& at) {
  mkfifo(at.c_str(), 0644);
  return at;
}
inline fs::path DevZero(const fs::path&) {
  return "/dev/zero";
}
inline fs::path HugeSparse(const fs::path& at) {
  std::ofstream(at) << "{}";
  fs::resize_file(at, std::uintmax_t{16} << 30);  // 16 GB, with no block written
  return at;
}
inline fs::path LinkToAFifo(const fs::path& at) {
  fs::path fifo = at;
  fifo += ".fifo";
  mkfifo(fifo.c_str(), 0644);
  fs::create_symlink(fifo.filename(), at);
  return at;
}
inline fs::path LinkToAFile(const fs::path& at) {
  fs::path victim = at;
  victim += ".victim";
  std::ofstream(victim) << "someone else's";
  fs::create_symlink(victim.filename(), at);
  return at;
}
inline fs::path DanglingLink(const fs::path& at) {
  fs::path nowhere = at;
  nowhere += ".nowhere";
  fs::create_symlink(nowhere.filename(), at);
  return at;
}
inline fs::path Folder(const fs::path& at) {
  fs::create_directory(at);
  std::ofstream(at / "keep.txt") << "mine";
  return at;
}
inline fs::path InAMissingFolder(const fs::path& at) {
  return at.parent_path() / "missing" / at.filename();
}

}  // namespace hostile

// Every kind of file that cannot be read, for a file the program reads.
inline std::vector<HostileFile> HostileReads() {
  using namespace hostile;
  return {{"Fifo", Fifo, "is a FIFO, not a regular file"},
          {"DevZero", DevZero, "is a device, not a regular file"},
          {"Device", [](const fs::path&) { return fs::path("/dev/urandom"); },
           "is a device, not a regular file"},
          {"HugeSparseFile", HugeSparse, "is 17179869184 bytes long; files of at most"},
          {"LinkToAFifo", LinkToAFifo, "is a FIFO, not a regular file"},
          {"DanglingLink", DanglingLink, "cannot be read (No such file or directory)"},
          {"Folder", Folder, "is a folder, not a file"},
          {"InAMissingFolder", InAMissingFolder, "cannot be read (No such file or directory)"}};
}

// Everything at a name that a file the program writes must not replace or write through.
inline std::vector<HostileFile> HostileWrites() {
  using namespace hostile;
  return {{"Fifo", Fifo, "is a FIFO; only a regular file is replaced"},
          {"DevZero", DevZero, "is a device; only a regular file is replaced"},
          {"Device", [](const fs::path&) { return fs::path("/dev/full"); },
           "is a device; only a regular file is replaced"},
          {"LinkToAFile", LinkToAFile, "is a symbolic link; only a regular file is replaced"},
          {"DanglingLink", DanglingLink, "is a symbolic link; only a regular file is replaced"},
          {"Folder", Folder, "is a folder; only a regular file is replaced"},
          {"InAMissingFolder", InAMissingFolder, "is in a folder that does not exist"}};
}

// Each entry below `folder` by its relative path: "fifo", "link to T", "folder", "device" or
// the bytes of a regular file (its size only, for a file too long to read).
inline std::map<std::string, std::string> FolderState(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> state;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    const fs::file_status status = entry.symlink_status();
    if (fs::is_symlink(status)) {
      state[name] = "link to " + fs::read_symlink(entry.path()).string();
    } else if (fs::is_fifo(status)) {
      state[name] = "fifo";
    } else if (fs::is_directory(status)) {
      state[name] = "folder";
    } else if (fs::is_regular_file(status) && fs::file_size(entry.path()) > (1u << 20)) {
      state[name] = "file of " + std::to_string(fs::file_size(entry.path())) + " bytes";
    } else if (fs::is_regular_file(status)) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      state[name] = "file: " + bytes.str();
    } else {
      state[name] = "other";
    }
  }
  return state;
}

}  // namespace thumparo::testing
