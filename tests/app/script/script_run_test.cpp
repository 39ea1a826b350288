// `thumparo --headless --script FILE` as a tester runs it: a bad script plays nothing, a good one
// drives a level through its buttons and ends with its summary line.
#include <gtest/gtest.h>

#include <fstream>

#include "support/level_text.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace thumparo {
namespace {

using testing::ProgramRun;
using testing::RunWith;

// Runs the whole program on files in a temporary directory and judges it by exit status, output
// and error text. Googletest builds a new fixture for each test, so tests share no script, level
// or preferences, while two runs inside one test do share them.
class ScriptRunTest : public ::testing::Test {
 protected:
  // The unnamed stream closes at the end of the statement, so the level is fully written before a
  // program reads it.
  ScriptRunTest() { std::ofstream(level) << testing::LevelText(testing::kBladesAcrossTheTrack); }

  // Replaces the script file, closed again before the program starts, and plays it on the blades
  // level. The preferences file is only named here, not created.
  ProgramRun Play(const std::string& text) {
    std::ofstream(script) << text;
    return RunWith({"--headless", "--level-file", level, "--script", script, "--prefs", prefs});
  }

  // Must stay above the paths: members are initialised in the order declared, and these are built
  // from `dir`.
  testing::TempDir dir;
  const std::string level = (dir / "blades.json").string();
  const std::string script = (dir / "play.script").string();
  const std::string prefs = (dir / "prefs.db").string();
};

// Both bad lines are reported in one go, and the empty output shows that the good `ads none`
// before them did not run either.
TEST_F(ScriptRunTest, ABadScriptIsRefusedLineByLineAndNothingPlays) {
  const ProgramRun run = Play("ads none\npress\nwait 1\ntap 0.5\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            script + ":2: missing NAME: press NAME\n" + script + ":4: missing Y: tap X Y\n");
  EXPECT_EQ(run.out, "");
  EXPECT_FALSE(std::filesystem::exists(prefs)) << "the store was never opened";
}

TEST_F(ScriptRunTest, AnUnknownSceneNameIsRefusedBeforeTheFirstScene) {
  const ProgramRun run = Play("wait 1\nuntil-scene Blades\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find(script + ":2: unknown scene \"Blades\" ("), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

// Waits for the crash, then for the retry button before pressing it, since the button must be up
// first. Tap_Play_btn coming back shows that the level started afresh.
TEST_F(ScriptRunTest, AScriptDrivesTheLevelThroughItsButtonsAndTheRunReport) {
  const ProgramRun run = Play(
      "ads none\n"
      "autoplay on\n"
      "until-log \"level blades: failed: crashed into an obstacle\" 60\n"
      "until-active Retry_btn 5\n"
      "wait 1\n"
      "press Retry_btn\n"
      "until-active Tap_Play_btn 5\n"
      "expect-scene blades\n");
  EXPECT_EQ(run.status, 0) << run.err;
  // The leading newline demands that the summary starts a line of its own.
  EXPECT_NE(run.out.find("\nscript " + script + ": 8 lines ran in "), std::string::npos) << run.out;
}

// The order matters: the advert must load before `ads none` for the test to mean anything.
TEST_F(ScriptRunTest, AdsNoneDropsTheAdvertsLoadedAlready) {
  const ProgramRun run = Play(
      "wait 2\n"  // the first interstitial has loaded by now
      "ads none\n"
      "autoplay on\n"
      "until-log \"level blades: failed\" 60\n"
      "until-log \"advert primary interstitial not ready\" 1\n");
  EXPECT_EQ(run.status, 0) << run.err;
  // Proves that an advert had loaded. Without this check the test would also pass if none ever
  // arrived.
  EXPECT_NE(run.err.find("HandleInterstitialLoaded event received"), std::string::npos);
  EXPECT_EQ(run.out.find("advert primary interstitial shown"), std::string::npos) << run.out;
}

TEST_F(ScriptRunTest, ALinkTheGameOpensIsAnEventLineOfTheRun) {
  const ProgramRun run = Play(
      "ads none\n"
      "until-active Tap_Play_btn 2\n"
      "wait 1\n"
      "press Tap_Play_btn\n"
      "press Puase_dialogue_On\n"
      "press pp_Btn_btn\n"
      "until-log \"link https://thumparo.example.com/\" 1\n");
  EXPECT_EQ(run.status, 0) << run.err;
  const size_t line = run.out.find(" link https://thumparo.example.com/\n");
  ASSERT_NE(line, std::string::npos) << run.out;
  // The last "t=" before the link must come right after the last newline, so the link's line
  // begins with its time. On the very first line rfind finds no newline, and npos + 1 wraps to 0,
  // which still fits.
  EXPECT_EQ(run.out.rfind("t=", line), run.out.rfind('\n', line) + 1) << run.out;
}

// Calls RunWith itself because Play would pass a level file, and that would name the starting
// scene.
TEST_F(ScriptRunTest, WithNoSceneNamedAScriptStartsInTheFirstSceneOfTheList) {
  std::ofstream(script) << "expect-scene MenuManger\n";
  const ProgramRun run = RunWith({"--headless", "--script", script, "--prefs", prefs});
  EXPECT_EQ(run.status, 0) << run.err;
}

// The same four lines are played twice. Closing on the last line is a success; with a fifth line
// still to run, the same closing is a failure charged to that line.
TEST_F(ScriptRunTest, WhenTheGameAsksToCloseTheLinesLeftFail) {
  const std::string leave =
      "set-pref PP int 10\n"  // the privacy terms accepted already
      "until-active MainMenu_Pannel 6\n"
      "press ExitButton\n"
      "press ExitYes_Btn\n";
  std::ofstream(script) << leave;
  const ProgramRun last = RunWith({"--headless", "--script", script, "--prefs", prefs});
  EXPECT_EQ(last.status, 0) << last.err;

  std::ofstream(script) << leave << "wait 1\n";
  const ProgramRun early = RunWith({"--headless", "--script", script, "--prefs", prefs});
  EXPECT_EQ(early.status, 1);
  EXPECT_NE(early.err.find(script + ":5: wait 1: the game asked to close"), std::string::npos)
      << early.err;
}

// The message gives the line, its source and the reason, then what was on screen. Half a second is
// 30 frames, so frame 30 also shows that `ads none` took no frame.
TEST_F(ScriptRunTest, AFailedLineEndsTheRunWithItsLineAndTheScene) {
  const ProgramRun run = Play("ads none\nwait 0.5\nexpect-active GamePlay_dilogue true\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(
      run.err.find(script + ":3: expect-active GamePlay_dilogue true: 'GamePlay_dilogue' is not "
                            "active: it is inactive\n  seen: scene \"blades\", frame 30 (0.50 s of "
                            "play); up: ingameObj, TapToStart; advert: none\n"),
      std::string::npos)
      << run.err;
}

}  // namespace
}  // namespace thumparo
