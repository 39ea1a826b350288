// The script lines a tester waits and checks with, played against the small panel: the game
// asking to close, the first of several cases, a scene loaded again, a log line that must not
// come, labels of hidden panels, a widget's colour, the share sheet, and failures kept to one line.
#include <gtest/gtest.h>

#include <string>

#include "app/script/script_panel.h"
#include "platform/bridge/platform_services.h"

namespace thumparo {
namespace {

struct Case {
  std::string script;
  std::string says;  // the failure's first line; empty: every line held
};

// Without a line break find gives npos and substr returns the whole text, so the empty result of a
// script that held stays empty and equals an empty says.
std::string FirstLine(const std::string& text) {
  return text.substr(0, text.find('\n'));
}

class ScriptQuitTest : public ScriptRunnerTest, public ::testing::WithParamInterface<Case> {};

// One comparison serves both kinds of case, since a script that held gives an empty first line.
TEST_P(ScriptQuitTest, EndsTheRunWhereTheGameAsksToClose) {
  EXPECT_EQ(FirstLine(Play(GetParam().script)), GetParam().says);
}

// Closing is a failure for a line that did not expect it, as wait 1 shows. Once expect-quit has
// held, lines that need no frame may follow, such as expect-pref, but a wait is refused because no
// frame will come.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptQuitTest,
    ::testing::Values(
        // The quit comes three frames after the press: expect-quit waits for it, and the checks
        // after it still look at the store.
        Case{"press Leave\nexpect-quit 1\nexpect-pref TotalCash 0\n", ""},
        Case{"press Leave\nwait 1\n",
             "t.script:2: wait 1: the game asked to close (expect-quit waits for it)"},
        Case{"press Leave\nexpect-quit\nwait 1\n",
             "t.script:3: wait 1: the game asked to close: no frame comes after it"},
        Case{"expect-quit 0.5\n",
             "t.script:1: expect-quit 0.5: the game did not ask to close after 0.50 s"}));

// The runner is driven by hand here, so that its counts of frames and lines can be read
// afterwards.
TEST_F(ScriptRunnerTest, NoFramePlaysAfterTheGameAskedToClose) {
  ParsedScript parsed = ParseScript("press Leave\nexpect-quit 1\ndump-prefs\n", "t.script");
  ScriptRunner runner(engine, parsed.script, log, out);
  // Open comes before the scene is loaded, which is what lets opening preferences be stored before
  // anything in the scene reads them.
  runner.Open();
  engine.LoadSceneNow("Panel");
  // BeforeFrame decides whether another frame is played, and AfterFrame must follow each step. The
  // loop ends when BeforeFrame returns false, whether the script is done or has failed, so Failure
  // has to be checked after it.
  while (runner.BeforeFrame()) {
    engine.Step(1.0 / 60.0);
    runner.AfterFrame();
  }
  EXPECT_EQ(runner.Failure(), "");
  EXPECT_EQ(runner.FramesPlayed(), 4);  // the press's two; the third frame from the click quits
  // The third line needs no frame of its own, so it still runs after the quit and is counted.
  EXPECT_EQ(runner.LinesRun(), 3);
  EXPECT_NE(out.str().find("t.script:3: dump-prefs"), std::string::npos);
}

// Cases are tried in script order within a frame, so when two hold together the upper one wins. A
// case naming an object that does not exist simply does not hold; it does not fail the script.
TEST_F(ScriptRunnerTest, UntilFirstRunsTheBranchOfTheCaseThatCameFirstAndGoesOnAfterItsEnd) {
  const std::string script =
      "press Open\n"
      "until-first 1\n"
      "case active Nowhere\n"
      "  press Go\n"
      "case active Hidden\n"  // shown with the drawer, in the frame of its log line
      "  press Hidden\n"
      "case log \"drawer opened\"\n"  // holds too: the earlier case is taken
      "  press Covered\n"
      "end\n"
      "expect-active Drawer true\n";
  EXPECT_EQ(Play(script), "");
  // Only the branch of the winning case pressed anything: neither Go nor Covered is in the
  // journal. The line number in the output below is that of the case in the script, not its place
  // among the cases.
  EXPECT_EQ(journal, (std::vector<std::string>{"Open clicked", "Hidden clicked"}));
  // Shown in the frame after the press, and a frame to set itself up.
  EXPECT_NE(out.str().find("t.script:2: until-first: line 5 came first, after 0.08 s: case "
                           "active Hidden\n"),
            std::string::npos)
      << out.str();
}

TEST_F(ScriptRunnerTest, UntilFirstTakesWhatHoldsAlreadyAndALogLineAtOnce) {
  EXPECT_EQ(Play("until-first 1\ncase active Hidden\n  press Hidden\ncase active Go\n  press "
                 "Go\nend\n"),
            "");
  EXPECT_EQ(journal, std::vector<std::string>{"Go clicked"});

  out.str("");
  EXPECT_EQ(Play("press Open\nuntil-first 1\ncase scene Other\ncase log opened\n  expect-active "
                 "Drawer true\nend\n"),
            "");
  EXPECT_NE(out.str().find("until-first: line 4 came first"), std::string::npos) << out.str();
}

// The failure gives one reason for each case, in script order and joined by semicolons, with the
// time waited once at the end.
TEST_F(ScriptRunnerTest, UntilFirstFailsWithWhatEachCaseStillSaw) {
  const std::string failure =
      Play("until-first 0.5\ncase active Hidden\ncase log nothing\ncase scene Other\nend\n");
  EXPECT_EQ(FirstLine(failure).substr(0, 187),
            "t.script:1: until-first 0.5: no case came: 'Hidden' is not active: 'Drawer' above "
            "it is inactive; no line holds \"nothing\"; the scene is still \"Panel\" after 0.50 "
            "s");
}

class ScriptCheckTest : public ScriptRunnerTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ScriptCheckTest, HoldsOrSaysWhatItSaw) {
  // Every suite of this class runs as Android, though only the share cases depend on it; on
  // desktop no sheet opens.
  engine.GetPlatform().SetPlatform(RuntimePlatform::Android);  // the share sheet is Android's
  EXPECT_EQ(FirstLine(Play(GetParam().script)), GetParam().says);
}

constexpr const char* kShare =
    "press Share\n"
    "wait 0.1\n";

INSTANTIATE_TEST_SUITE_P(
    SceneLoadedAgain, ScriptCheckTest,
    ::testing::Values(
        Case{"press Reload\nuntil-scene Panel 1\nexpect-active Drawer false\n", ""},
        Case{"press Reload\nuntil-first 1\ncase scene Panel\nend\n", ""},
        Case{"until-scene Panel 0.1\n",  // the scene the run started in is read already
             "t.script:1: until-scene Panel 0.1: the scene \"Panel\" was not loaded again after "
             "0.10 s"},
        Case{"press Reload\nuntil-scene Panel 1\nuntil-scene Panel 0.1\n",
             "t.script:3: until-scene Panel 0.1: the scene \"Panel\" was not loaded again after "
             "0.10 s"}));

// In the second case the line comes 0.07 s into the window, which is four frames of 1/60 s, and
// the check fails at once instead of waiting out its second.
INSTANTIATE_TEST_SUITE_P(
    NoLog, ScriptCheckTest,
    ::testing::Values(
        Case{"expect-no-log \"drawer opened\" 0.5\n", ""},
        Case{"press Open\nexpect-no-log \"drawer opened\" 1\n",
             "t.script:2: expect-no-log \"drawer opened\" 1: a line holds it after 0.07 s: "
             "\"drawer opened\""},
        // Only the lines of its own window count; and it reads none for until-log.
        Case{"press Open\nwait 0.5\nexpect-no-log \"drawer opened\" 0.5\n", ""},
        Case{"press Open\nexpect-no-log nothing 0.5\nuntil-log \"drawer opened\" 0.1\n", ""}));

// A label's text can be checked while the label is hidden. When it differs, the failure adds the
// path and the reason it is inactive, so that a tester does not look for it on the screen. For
// Hidden the inactivity itself is the reason given.
INSTANTIATE_TEST_SUITE_P(
    HiddenLabels, ScriptCheckTest,
    ::testing::Values(
        Case{"expect-text Note Later\n", ""},
        Case{"expect-text Note Sooner\n",
             "t.script:1: expect-text Note Sooner: 'Drawer/Note' (inactive: 'Drawer' above it is "
             "inactive) shows \"Later\""},
        Case{"expect-text Hidden x\n",
             "t.script:1: expect-text Hidden x: 'Hidden' is not active: 'Drawer' above it is "
             "inactive"}));

// Three numbers leave the alpha out: 1 0.5 0 holds for Flash although it is drawn at 0.85, while a
// fourth number of 1 fails. The tolerance is smaller than 0.01, since 0.84 is refused for 0.85 and
// 0.99 for 1. The label Note is checked although its drawer is inactive.
INSTANTIATE_TEST_SUITE_P(
    Colours, ScriptCheckTest,
    ::testing::Values(
        Case{"expect-colour Flash 1 0.5 0\nexpect-colour Flash 1 0.5 0 0.85\nexpect-alpha Flash "
             "0.85\nexpect-colour Caption 0 0 0 1\nexpect-colour Note 0 0 0\n",
             ""},
        Case{"expect-colour Flash 1 0.5 0 1\n",
             "t.script:1: expect-colour Flash 1 0.5 0 1: 'Flash' is drawn in (1.00, 0.50, 0.00, "
             "0.85)"},
        Case{"expect-alpha Flash 0.84\n",
             "t.script:1: expect-alpha Flash 0.84: 'Flash' is drawn in (1.00, 0.50, 0.00, 0.85)"},
        Case{"expect-colour Go 0.99 1 1\n",
             "t.script:1: expect-colour Go 0.99 1 1: 'Go' is drawn in (1.00, 1.00, 1.00, 1.00)"},
        Case{"expect-colour Runner 1 1 1\n",
             "t.script:1: expect-colour Runner 1 1 1: 'Runner' has no image or label"},
        Case{"expect-alpha Nowhere 1\n",
             "t.script:1: expect-alpha Nowhere 1: there is no object named 'Nowhere'"}));

INSTANTIATE_TEST_SUITE_P(
    ShareSheet, ScriptCheckTest,
    ::testing::Values(
        Case{std::string(kShare) +
                 "expect-share \"Share Via\" \"Hey,Please Install Thumparo and compete with me\" "
                 "\"\"\n",
             ""},
        Case{std::string(kShare) + "expect-share \"Share\" a b\n",
             "t.script:3: expect-share \"Share\" a b: the share sheet's title is \"Share Via\""},
        Case{
            std::string(kShare) + "expect-share \"Share Via\" a b\n",
            "t.script:3: expect-share \"Share Via\" a b: the share sheet's subject is \"Hey,Please "
            "Install Thumparo and compete with me\""},
        Case{
            std::string(kShare) +
                "expect-share \"Share Via\" \"Hey,Please Install Thumparo and compete with me\" "
                "b\n",
            "t.script:3: expect-share \"Share Via\" \"Hey,Please Install Thumparo and compete with "
            "me\" b: the share sheet's text is \"\""},
        Case{
            std::string(kShare) +
                "expect-share \"Share Via\" \"Hey,Please Install Thumparo and compete with me\" "
                "\"\"\nexpect-share \"Share Via\" \"Hey,Please Install Thumparo and compete with "
                "me\" \"\"\n",
            "t.script:4: expect-share \"Share Via\" \"Hey,Please Install Thumparo and compete with "
            "me\" \"\": no share sheet was opened since the last expect-share"}));

// A line break or unprintable byte in a value is written as an escape, so the reason is not cut
// short at the first line. The second script gives its length because the constructor would
// otherwise stop at the zero byte; 26 characters end at the closing quote, so a last line without
// a line break is read as well.
INSTANTIATE_TEST_SUITE_P(
    OneLine, ScriptCheckTest,
    ::testing::Values(
        Case{"set-pref Name string \"two\\nlines\"\nexpect-text Greeting x\n",
             "t.script:2: expect-text Greeting x: 'Greeting' shows \"two\\nlines\""},
        Case{std::string("expect-text Caption \"a\0b\xff\"\n", 26),
             "t.script:1: expect-text Caption \"a\\u0000b\\xff\": 'Caption' shows \"Hello\""}));

// The platform is left at its default here, unlike in ScriptCheckTest. The missing sheet is
// reported before any of the three arguments is compared.
TEST_F(ScriptRunnerTest, TheShareSheetIsAndroidsAndTheFailureSaysSo) {
  EXPECT_EQ(FirstLine(Play(std::string(kShare) + "expect-share a b c\n")),
            "t.script:3: expect-share a b c: no share sheet was opened (the platform is desktop; "
            "the share sheet is Android's: --platform android)");
}

}  // namespace
}  // namespace thumparo
