/*
 * Runs the whole program with command-line arguments and judges it by exit status, output text and
 * the files it leaves. The first tests remove every display setting to force the headless demo;
 * the later ones use SDL's offscreen driver to take pictures or run a script in a window, and skip
 * where no window can be made. Each test works in its own temporary folder, so preferences and
 * pictures never touch the user's own. Environment changes last only as long as their guard
 * objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "support/hostile_files.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace thumparo {
namespace {

using testing::ProgramRun;
using testing::RunWith;

// Sets (or with no value, clears) an environment variable for one test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // The old value is copied into a string before the change, because the pointer from getenv may
    // no longer be valid after setenv.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  // A variable that did not exist before is removed again rather than set to an empty text, since
  // programs can treat the two differently.
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  // A copy would restore the variable a second time, possibly after another guard had changed it.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the guard; the tests pass string literals.
  const char* name_;
  std::optional<std::string> old_;
};

// Without a line end, find gives npos and the whole text is returned.
std::string FirstLine(const std::string& text) {
  return text.substr(0, text.find('\n'));
}

TEST(DesktopRun, WithoutADisplayItSaysSoOnceAndPlaysTheHeadlessDemo) {
  testing::TempDir dir;
  // All three must go: either display variable could lead to a real window, and a driver named in
  // the environment could open one without a display.
  ScopedEnv display("DISPLAY", std::nullopt);
  ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
  ScopedEnv driver("SDL_VIDEODRIVER", std::nullopt);
  const ProgramRun run = RunWith({"--frames", "5", "--prefs", (dir / "p.db").string()});
  EXPECT_EQ(run.status, 0);
  const std::string notice = FirstLine(run.err);
  EXPECT_NE(notice.find("cannot open a window"), std::string::npos) << run.err;
  EXPECT_NE(notice.find("headless demo"), std::string::npos) << run.err;
  // The search starts behind the first line, so it finds only a repetition of the notice.
  EXPECT_EQ(run.err.find("cannot open a window", notice.size()), std::string::npos);
  EXPECT_NE(run.out.find("headless: 5 frames"), std::string::npos) << run.out;
}

// The demo is a short stretch of the whole game, from the menu on, and it ends.
TEST(DesktopRun, TheHeadlessDemoPlaysThreeLevelsFromTheMenu) {
  testing::TempDir dir;
  ScopedEnv display("DISPLAY", std::nullopt);
  ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
  ScopedEnv driver("SDL_VIDEODRIVER", std::nullopt);
  const ProgramRun run = RunWith({"--prefs", (dir / "p.db").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  // Searching backwards from position 0 can match only at the start, so this requires the bot's
  // tap to be the very first output.
  EXPECT_EQ(run.out.rfind("bot taps Accept_Privacy\n", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("\nplayed 3: "), std::string::npos) << run.out;
}

// Nobody plays the demo's progress: without --prefs it plays on a store in memory, so the player's
// file (here one made beforehand) is neither changed nor, on a fresh machine, created.
TEST(DesktopRun, TheHeadlessDemoLeavesTheSavedProgressAlone) {
  testing::TempDir dir;
  ScopedEnv display("DISPLAY", std::nullopt);
  ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
  ScopedEnv driver("SDL_VIDEODRIVER", std::nullopt);
  // Moves the default preferences file into the temporary folder, so that the runs without --prefs
  // can be checked without going near real progress.
  ScopedEnv data("XDG_DATA_HOME", dir.Path().string());
  const std::filesystem::path saved = dir / "Thumparo" / "preferences.db";

  const ProgramRun fresh = RunWith({"--frames", "300"});
  EXPECT_EQ(fresh.status, 0) << fresh.err;
  EXPECT_NE(fresh.out.find("bot taps Accept_Privacy"), std::string::npos) << fresh.out;
  EXPECT_NE(FirstLine(fresh.err).find("your saved progress is left alone"), std::string::npos)
      << fresh.err;
  EXPECT_FALSE(std::filesystem::exists(saved));

  // Creates the player's file with a single entry. After another demo run the dump must show
  // exactly that entry, so any key the demo had saved there would fail the comparison.
  ASSERT_EQ(RunWith({"prefs", "set", "TotalDiamonds", "7"}).status, 0);
  EXPECT_EQ(RunWith({"--frames", "300"}).status, 0);
  EXPECT_EQ(RunWith({"prefs", "dump"}).out, "{\n  \"TotalDiamonds\": 7\n}\n");

  // Told which file, the demo plays on it.
  const std::string named = (dir / "demo.db").string();
  EXPECT_EQ(RunWith({"--frames", "300", "--prefs", named}).status, 0);
  // An entry nobody set by hand proves that the demo really wrote to the file it was given.
  EXPECT_NE(RunWith({"prefs", "dump", "--prefs", named}).out.find("\"PP\": 10"), std::string::npos);
}

class DesktopPicture : public ::testing::Test {
 protected:
  testing::TempDir dir;
  // A member rather than a local, so the driver stays selected for every run a test makes and is
  // restored when the fixture goes.
  ScopedEnv driver{"SDL_VIDEODRIVER", std::string("offscreen")};

  // Three frames in a small hidden window; where no window can be made, the tests skip.
  ProgramRun Take(const std::string& file) {
    return RunWith({"--screenshot", file, "--frames", "3", "--window", "90x160", "--prefs",
                    (dir / "p.db").string()});
  }
};

TEST_F(DesktopPicture, WritesThePngAndEnds) {
  const std::string file = (dir / "shot.png").string();
  const ProgramRun run = Take(file);
  if (run.status != 0 && run.err.find("no window") != std::string::npos)
    GTEST_SKIP() << "no window can be made here: " << run.err;
  ASSERT_EQ(run.status, 0) << run.err;
  std::ifstream png(file, std::ios::binary);
  // A PNG file begins with a non-text byte followed by the letters PNG, so the comparison starts
  // at the second byte.
  char signature[4] = {};
  png.read(signature, 4);
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
  EXPECT_NE(run.out.find("frame 3"), std::string::npos) << run.out;
}

TEST_F(DesktopPicture, AnUnwritableFileIsOneLineNamingItAndStatusOne) {
  // The parent folder is never created, so opening the file for writing must fail.
  const std::string file = (dir / "missing-folder" / "shot.png").string();
  const ProgramRun run = Take(file);
  if (run.err.find("no window") != std::string::npos)
    GTEST_SKIP() << "no window can be made here: " << run.err;
  EXPECT_EQ(run.status, 1);
  // Drops the final line end and keeps what follows the last one left: "a\nb\n" gives "b". With a
  // single line, rfind gives npos, and adding 1 wraps to 0, which keeps the whole line.
  std::string last = run.err.substr(0, run.err.size() - 1);
  last = last.substr(last.rfind('\n') + 1);
  EXPECT_NE(last.find(file), std::string::npos) << run.err;
}

// The game starts while the window opens: a game that cannot start still ends the picture run
// with its line last and status 1, and writes no picture.
struct UnstartableGame {
  const char* name;
  std::vector<std::string> args;  // "LEVEL" stands for a broken level file
  const char* says;               // "LEVEL" again for the file's path
};

class DesktopPictureOfABrokenStart : public DesktopPicture,
                                     public ::testing::WithParamInterface<UnstartableGame> {};

TEST_P(DesktopPictureOfABrokenStart, EndsWithItsLineAndStatusOne) {
  const std::string level = (dir / "broken.json").string();
  // The JSON stops after a key, so it cannot be parsed. The temporary stream closes at the end of
  // the statement, which puts the text on disk before the program runs.
  std::ofstream(level) << "{ \"this is\": ";
  // The temporary path is unknown when the parameters are listed, so the placeholder is replaced
  // here, in the arguments as well as in the expected message.
  const auto resolve = [&](std::string text) { return text == "LEVEL" ? level : text; };
  const std::string file = (dir / "shot.png").string();
  std::vector<std::string> args = {"--screenshot", file,      "--window",
                                   "90x160",       "--prefs", (dir / "p.db").string()};
  for (const std::string& arg : GetParam().args) args.push_back(resolve(arg));
  const ProgramRun run = RunWith(args);
  if (run.err.find("no window") != std::string::npos)
    GTEST_SKIP() << "no window can be made here: " << run.err;
  EXPECT_EQ(run.status, 1);
  ASSERT_FALSE(run.err.empty());
  std::string last = run.err.substr(0, run.err.size() - 1);
  last = last.substr(last.rfind('\n') + 1);
  EXPECT_EQ(last.rfind("thumparo: ", 0), 0u) << run.err;
  EXPECT_NE(last.find(resolve(GetParam().says)), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(file));
}

INSTANTIATE_TEST_SUITE_P(
    Starts, DesktopPictureOfABrokenStart,
    ::testing::Values(UnstartableGame{"UnknownScene",
                                      {"--scene", "no-such-scene"},
                                      "unknown scene \"no-such-scene\""},
                      UnstartableGame{"BrokenLevelFile", {"--level-file", "LEVEL"}, "LEVEL"}),
    [](const auto& p) { return std::string(p.param.name); });

// Whatever stands at the picture's name is left as it was: one line and status 1.
class DesktopPictureOver : public DesktopPicture,
                           public ::testing::WithParamInterface<testing::HostileFile> {};

TEST_P(DesktopPictureOver, IsOneLineAndNothingWrittenThrough) {
  // The picture gets a folder of its own, because the run also writes p.db one level up and that
  // would disturb the comparison of the folder's state.
  std::filesystem::create_directory(dir / "files");
  const std::string file = GetParam().make(dir / "files" / "shot.png").string();
  const auto before = testing::FolderState(dir / "files");
  const ProgramRun run = Take(file);
  if (run.err.find("no window") != std::string::npos)
    GTEST_SKIP() << "no window can be made here: " << run.err;
  EXPECT_EQ(run.status, 1);
  // Exactly one line end means that no second message, such as a general failure notice, follows
  // the reason.
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_EQ(run.err.rfind("thumparo: screenshot " + file + ": it " + GetParam().says, 0), 0u)
      << run.err;
  EXPECT_EQ(testing::FolderState(dir / "files"), before);
}

INSTANTIATE_TEST_SUITE_P(Files, DesktopPictureOver, ::testing::ValuesIn(testing::HostileWrites()),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(DesktopPicture, AScriptInTheWindowSavesItsScreenshotsAndFailsOnItsLine) {
  const std::string file = (dir / "shot.png").string();
  const std::string script = (dir / "look.script").string();
  // The script's second line must succeed and its third must fail, because the game is still in
  // the menu scene. The picture has to be on disk despite the final status of 1, and both messages
  // carry the script's path and line number.
  std::ofstream(script) << "wait 0.05\nscreenshot " << file << "\nexpect-scene Start\n";
  const ProgramRun run =
      RunWith({"--script", script, "--window", "90x160", "--prefs", (dir / "p.db").string()});
  if (run.err.find("cannot open a window") != std::string::npos)
    GTEST_SKIP() << "no window can be made here: " << run.err;
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find(script + ":2: screenshot written to " + file), std::string::npos)
      << run.out;
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_NE(run.err.find(script + ":3: expect-scene Start: the scene is \"MenuManger\""),
            std::string::npos)
      << run.err;
}

}  // namespace
}  // namespace thumparo
