// Files that are not what they claim, for every file the command line names: each is one line
// naming the file and why, status 1, no wait on a FIFO, no read of a device or a huge file, and
// nothing written through a link or over a device.
#include "support/hostile_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <tuple>

#include "support/program_run.h"
#include "support/temp_dir.h"

namespace thumparo {
namespace {

using ::testing::HasSubstr;
using testing::HostileFile;
using testing::ProgramRun;
using testing::RunWith;
using testing::TempDir;
namespace fs = std::filesystem;

// A file the command line names: the arguments that make the program use `file` (with `prefs`
// for the run's own store) and how its line opens.
struct NamedFile {
  const char* name;
  std::vector<std::string> (*args)(const std::string& file, const std::string& prefs);
  std::string (*lineStart)(const std::string& file);
};

void PrintTo(const NamedFile& named, std::ostream* out) {
  *out << named.name;
}

bool IsDevice(const fs::path& file) {
  struct stat status {};
  return lstat(file.c_str(), &status) == 0 && S_ISCHR(status.st_mode);
}

using Case = std::tuple<NamedFile, HostileFile>;

class HostileFileTest : public ::testing::TestWithParam<Case> {};

TEST_P(HostileFileTest, IsOneLineAndStatusOne) {
  const auto& [named, hostile] = GetParam();
  TempDir dir;
  fs::create_directory(dir / "files");
  const fs::path file = hostile.make(dir / "files" / "it");
  const auto before = testing::FolderState(dir / "files");
  const bool device = IsDevice(file);

  const ProgramRun run = RunWith(named.args(file.string(), (dir / "p.db").string()));

  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_EQ(run.err.rfind(named.lineStart(file.string()), 0), 0u) << run.err;
  EXPECT_THAT(run.err, HasSubstr(hostile.says));
  EXPECT_EQ(testing::FolderState(dir / "files"), before) << "something was written or left";
  EXPECT_EQ(IsDevice(file), device);
}

const NamedFile kRead[] = {
    {"LevelFile",
     [](const std::string& file, const std::string& prefs) {
       return std::vector<std::string>{"--headless", "--frames",     "1", "--prefs",
                                       prefs,        "--level-file", file};
     },
     [](const std::string& file) { return "thumparo: " + file + ": "; }},
    {"Settings",
     [](const std::string& file, const std::string& prefs) {
       return std::vector<std::string>{"--headless", "--frames",   "1", "--prefs",
                                       prefs,        "--settings", file};
     },
     [](const std::string& file) { return "thumparo: " + file + ": "; }},
    {"Script",
     [](const std::string& file, const std::string& prefs) {
       return std::vector<std::string>{"--headless", "--prefs", prefs, "--script", file};
     },
     [](const std::string& file) { return "thumparo: script " + file + ": "; }},
};

const NamedFile kWritten[] = {
    {"SoundExport",
     [](const std::string& file, const std::string&) {
       return std::vector<std::string>{"sound", "export", "buttonClick", file};
     },
     [](const std::string& file) { return "thumparo: cannot write " + file + ": it "; }},
};

INSTANTIATE_TEST_SUITE_P(Read, HostileFileTest,
                         ::testing::Combine(::testing::ValuesIn(kRead),
                                            ::testing::ValuesIn(testing::HostileReads())),
                         [](const auto& p) {
                           return std::string(std::get<0>(p.param).name) +
                                  std::get<1>(p.param).name;
                         });

INSTANTIATE_TEST_SUITE_P(Written, HostileFileTest,
                         ::testing::Combine(::testing::ValuesIn(kWritten),
                                            ::testing::ValuesIn(testing::HostileWrites())),
                         [](const auto& p) {
                           return std::string(std::get<0>(p.param).name) +
                                  std::get<1>(p.param).name;
                         });

// The preferences path is read and written in place: anything but a regular file (or nothing)
// is refused before it is opened, by every command that opens it.
const NamedFile kPrefs[] = {
    {"GameRun",
     [](const std::string& file, const std::string&) {
       return std::vector<std::string>{"--headless", "--frames", "1", "--prefs", file};
     },
     [](const std::string& file) { return "thumparo: --prefs " + file + " is "; }},
    {"PrefsDump",
     [](const std::string& file, const std::string&) {
       return std::vector<std::string>{"prefs", "dump", "--prefs", file};
     },
     [](const std::string& file) { return "thumparo: --prefs " + file + " is "; }},
    {"PrefsSet",
     [](const std::string& file, const std::string&) {
       return std::vector<std::string>{"--prefs", file, "prefs", "set", "Name", "Ada"};
     },
     [](const std::string& file) { return "thumparo: --prefs " + file + " is "; }},
};

std::vector<HostileFile> HostilePrefs() {
  using namespace testing::hostile;
  const char* says = "; the preferences path must be a regular file or absent";
  return {{"Fifo", Fifo, says},
          {"DevZero", DevZero, says},
          {"LinkToAFile", LinkToAFile, says},
          {"DanglingLink", DanglingLink, says},
          {"LinkToAFifo", LinkToAFifo, says},
          {"Folder", Folder, says}};
}

INSTANTIATE_TEST_SUITE_P(Prefs, HostileFileTest,
                         ::testing::Combine(::testing::ValuesIn(kPrefs),
                                            ::testing::ValuesIn(HostilePrefs())),
                         [](const auto& p) {
                           return std::string(std::get<0>(p.param).name) +
                                  std::get<1>(p.param).name;
                         });

}  // namespace
}  // namespace thumparo
