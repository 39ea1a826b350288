// The window run's log file: where it lives, what goes to it and what to the terminal, and what
// it refuses to write through.
#include "app/run_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "support/program_run.h"
#include "support/temp_dir.h"

namespace thumparo {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as empty text, the same as an empty file.
std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Sets a variable, or unsets it for a null value, until the end of the scope, then puts back what
// was there. The environment belongs to the whole process, so without this one test's folders
// would leak into the next.
class Environment {
 public:
  Environment(const char* name, const char* value) : name_(name) {
    // The old value is copied before the change, because setenv may overwrite the storage getenv
    // points into. An empty optional means the variable was not set, which the destructor restores
    // by unsetting it, not by setting it to an empty string.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~Environment() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  // A copy would restore the variable a second time, perhaps over a later change.
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  std::optional<std::string> old_;
};

struct PathCase {
  const char* state;  // XDG_STATE_HOME, or null
  const char* home;   // HOME, or null
  const char* path;   // the log's path, empty for none
};

class LogPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(LogPathTest, TheStateFolderElseTheHomesLocalState) {
  const Environment state("XDG_STATE_HOME", GetParam().state);
  const Environment home("HOME", GetParam().home);
  EXPECT_EQ(DefaultLogPath().string(), GetParam().path);
}

// A relative state folder counts as none: "relative" with the home "/home/a" gives the path under
// /home/a/.local/state. With neither variable set the path is empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogPathTest,
    ::testing::Values(PathCase{"/st", "/home/a", "/st/Thumparo/thumparo.log"},
                      PathCase{nullptr, "/home/a", "/home/a/.local/state/Thumparo/thumparo.log"},
                      PathCase{"relative", "/home/a", "/home/a/.local/state/Thumparo/thumparo.log"},
                      PathCase{nullptr, nullptr, ""}));

TEST(RunLogTest, EveryLineGoesToTheFileAndOnlyWarningsAndErrorsToTheTerminal) {
  testing::TempDir dir;
  const fs::path file = dir / "state" / "Thumparo" / "thumparo.log";
  std::ostringstream terminal;
  {
    std::string problem;
    const std::unique_ptr<RunLog> log = RunLog::Open(file, problem);
    ASSERT_TRUE(log) << problem;
    const Log::Sink sink = log->Sink(terminal);
    sink({LogLevel::Info, "HandleInterstitialLoaded event received"});
    sink({LogLevel::Info, "notsamecolor"});
    sink({LogLevel::Error, "Preferences: progress is kept in memory only"});
    // Read while the log is still open, so a line held back in a buffer until closing would fail
    // here.
    EXPECT_EQ(Read(file),
              "HandleInterstitialLoaded event received\nnotsamecolor\n"
              "Preferences: progress is kept in memory only\n")
        << "written as it comes";
  }
  EXPECT_EQ(terminal.str(), "Preferences: progress is kept in memory only\n");

  // The next run starts afresh and keeps this one's beside it.
  std::string problem;
  // The first log was closed with its scope. Opening the same path again moves the old file to
  // thumparo.previous.log and begins an empty one.
  const std::unique_ptr<RunLog> next = RunLog::Open(file, problem);
  ASSERT_TRUE(next) << problem;
  EXPECT_EQ(Read(file), "");
  EXPECT_EQ(Read(file.parent_path() / "thumparo.previous.log").rfind("HandleInterstitial", 0), 0u);
}

TEST(RunLogTest, WritesNothingThroughASymlinkOrIntoAFifoOrUnderAFile) {
  testing::TempDir dir;
  const fs::path target = dir / "elsewhere.txt";
  // The temporary stream closes at the end of the statement, so the text is on disk before the log
  // is opened.
  std::ofstream(target) << "keep me";
  fs::create_symlink(target, dir / "thumparo.log");
  std::string problem;
  EXPECT_FALSE(RunLog::Open(dir / "thumparo.log", problem));
  EXPECT_NE(problem.find("not a regular file"), std::string::npos) << problem;
  EXPECT_EQ(Read(target), "keep me");

  // Opening a FIFO for writing normally blocks until a reader comes, and none does here.
  ASSERT_EQ(mkfifo((dir / "fifo.log").c_str(), 0600), 0);
  EXPECT_FALSE(RunLog::Open(dir / "fifo.log", problem)) << "and does not hang on it";

  std::ofstream(dir / "a-file") << "x";
  EXPECT_FALSE(RunLog::Open(dir / "a-file" / "thumparo.log", problem));
  EXPECT_NE(problem.find("cannot make"), std::string::npos) << problem;
}

// Headless, the log stays on the error output, the way tests and bots read it.
TEST(RunLogTest, AHeadlessRunPrintsTheLogAndWritesNoFile) {
  testing::TempDir dir;
  // Points the default log path into the test's own folder, so that a log file written by mistake
  // would turn up under "Thumparo", where the last check looks.
  const Environment state("XDG_STATE_HOME", dir.Path().c_str());
  const testing::ProgramRun run =
      testing::RunWith({"--headless", "--frames", "120", "--prefs", (dir / "p.db").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("HandleInterstitialLoaded event received\n"), std::string::npos)
      << run.err;
  EXPECT_FALSE(fs::exists(dir / "Thumparo"));
}

}  // namespace
}  // namespace thumparo
