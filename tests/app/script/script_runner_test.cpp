// Scripts played against a small panel built in code: presses through the pointer and the ways
// they are refused, typing, the pointer of a drag, and failed expectations naming their line and
// what the scene held.
#include <gtest/gtest.h>

#include <sstream>

#include "app/script/script_log.h"
#include "app/script/script_panel.h"
#include "platform/ads/ad_networks.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/pointer_input.h"
#include "platform/ui/ui_system.h"

namespace thumparo {
namespace {

// Play returns the failure text, so an empty string means the whole script held. The screenshot
// line is only noted as skipped, with its own line number, and does not fail the run.
TEST_F(ScriptRunnerTest, PressClicksTheButtonThroughThePointer) {
  EXPECT_EQ(Play("press Go\nscreenshot shot.png\n"), "");
  EXPECT_EQ(journal, std::vector<std::string>{"Go clicked"});
  EXPECT_EQ(pointer, (std::vector<std::string>{"at 240", "up 240"}));  // pressed, then let go
  EXPECT_NE(out.str().find("t.script:2: screenshot shot.png skipped"), std::string::npos);
}

// The text in says is compared for equality with all that follows the script line on the failure's
// first line, so a case must spell out the full reason and not just a part of it.
struct Refusal {
  const char* line;
  const char* says;
};

class PressRefusalTest : public ScriptRunnerTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(PressRefusalTest, EndsTheScriptOnItsLineSayingWhy) {
  const std::string line = GetParam().line;
  const std::string failure = Play("# the panel\n" + line + "\npress Go\n");
  EXPECT_EQ(failure.substr(0, failure.find('\n')), "t.script:2: " + line + ": " + GetParam().says);
  // Frame 0 shows that a refusal comes before any frame is played. What follows "up: " is left
  // open, so the panel can change without breaking this check.
  EXPECT_NE(failure.find("\n  seen: scene \"Panel\", frame 0 (0.00 s of play); up: "),
            std::string::npos)
      << failure;
  EXPECT_TRUE(journal.empty());  // nothing clicked, and the line after never ran
}

// Positions in the reasons are fractions of the screen, so the -0.12 of Below puts it outside the
// 0 to 1 range. The last case shows that type needs a text input: Go can be pressed, yet it is
// refused as a field.
INSTANTIATE_TEST_SUITE_P(
    Cases, PressRefusalTest,
    ::testing::Values(
        Refusal{"press Covered", "covered by 'Curtain' at (0.78, 0.76)"},
        Refusal{"press Hidden", "'Hidden' is not active: 'Drawer' above it is inactive"},
        Refusal{"press Stiff", "its button is not interactable"},
        Refusal{"press Shrunk", "it is scaled to nothing (an entrance still to play?)"},
        Refusal{"press Below", "it lies off the screen at (0.50, -0.12)"},
        Refusal{"press Caption", "'Caption' has no button or event trigger"},
        Refusal{"press Nowhere", "there is no object named 'Nowhere'"},
        Refusal{"type Go name", "'Go' has no text input"}));

// The advert outlives a single Play: it is shown after the empty script, blocks the press in the
// second script and is still there for the third to close. Its description appears twice in the
// failure, once as the reason and once among the things seen.
TEST_F(ScriptRunnerTest, AnAdvertOnTheScreenCoversEveryButtonUntilClosed) {
  Play("");
  auto interstitial = engine.GetAds().Primary().CreateInterstitial("unit");
  interstitial->ForceLoaded();
  interstitial->Show();
  ASSERT_TRUE(engine.GetAds().OverlayShown());

  const std::string failure = Play("press Go\n");
  EXPECT_EQ(failure.substr(0, failure.find('\n')),
            "t.script:1: press Go: an advert covers the screen (primary interstitial, 5.0 s left)");
  EXPECT_NE(failure.find("advert: primary interstitial, 5.0 s left"), std::string::npos);
  EXPECT_EQ(Play("close-advert\npress Go\n"), "");  // once it offers its close button
  EXPECT_EQ(journal, std::vector<std::string>{"Go clicked"});
}

TEST_F(ScriptRunnerTest, APointerHeldDownAlreadyIsNotPressedAgain) {
  Play("");
  // The press goes straight to the engine's input and is never released, so the pointer is still
  // down when the script's tap wants to use it.
  engine.GetInput().Press(Vec2(10, 10));  // a finger, or the bot, on the screen
  engine.Step(1.0 / 60.0);
  const std::string failure = Play("tap 0.5 0.5\n");
  EXPECT_EQ(failure.substr(0, failure.find('\n')),
            "t.script:1: tap 0.5 0.5: the pointer is held down already (the bot steering? "
            "\"autoplay off\" first)");
}

// The quotes make the two words one argument, and the whole text reaches the journal as one entry,
// not letter by letter. The field is still the selected object when the script has ended.
TEST_F(ScriptRunnerTest, TypeReplacesTheTextOfTheFieldItPressed) {
  EXPECT_EQ(Play("type Field \"Ada Lovelace\"\nexpect-text Field \"Ada Lovelace\"\n"), "");
  EXPECT_EQ(journal, std::vector<std::string>{"typed Ada Lovelace"});
  EXPECT_EQ(engine.GetUi().SelectedObject()->Name(), "Field");
}

TEST_F(ScriptRunnerTest, DragPressesMovesEveryFrameAndLetsGoAtTheEnd) {
  // At 60 frames a second 0.05 s is three frames. The x fractions 0.25 and 0.75 become 270 and
  // 810, so each frame moves (810 - 270) / 3 = 180: pressed at 270, then 450, 630 and 810, and
  // released where the last move ended.
  EXPECT_EQ(Play("drag 0.25 0.5 0.75 0.5 0.05\n"), "");  // three frames of moving
  EXPECT_EQ(pointer, (std::vector<std::string>{"at 270", "at 450", "at 630", "at 810", "up 810"}));
}

// The object named may be the one that wears the figure or one above it: the figure sits on
// Runner/Model, and both Runner and Model find it.
TEST_F(ScriptRunnerTest, ExpectFigureKnowsTheCharacterByTheLookBelowTheObject) {
  EXPECT_EQ(Play("expect-figure Runner Tank\nexpect-figure Model Tank\n"), "");
}

// A set-pref at the head of the script takes effect before the panel exists, so the greeting
// already shows the stored name when the next line looks at it.
TEST_F(ScriptRunnerTest, OpeningPreferencesAreStoredBeforeTheFirstSceneIsBuilt) {
  EXPECT_EQ(Play("set-pref Name string Ada\nexpect-text Greeting Ada\n"), "");
}

// A key the store does not hold is what the game reads for it: the key table's default.
TEST_F(ScriptRunnerTest, ExpectPrefOnAnUnstoredKeyComparesWithTheKeysDefault) {
  // The first four defaults are neither zero nor empty, so a check that read a missing key as 0 or
  // as an empty text would fail here.
  EXPECT_EQ(Play("expect-pref KickPower 2\nexpect-pref ToUnlockMultXPower 10\n"
                 "expect-pref LevelNumber 1\nexpect-pref SoundState On\nexpect-pref Name \"\"\n"),
            "");
}

struct Expectation {
  const char* line;
  const char* says;
};

class FailedExpectationTest : public ScriptRunnerTest,
                              public ::testing::WithParamInterface<Expectation> {};

TEST_P(FailedExpectationTest, NamesItsLineAndWhatWasSeen) {
  const std::string line = GetParam().line;
  const std::string failure = Play("wait 0.1\n\n" + line + "\npress Go\n");
  EXPECT_EQ(failure.substr(0, failure.find('\n')), "t.script:3: " + line + ": " + GetParam().says);
  EXPECT_NE(failure.find("\n  seen: scene \"Panel\""), std::string::npos) << failure;
  EXPECT_TRUE(journal.empty());
}

// A failure tells what was found, not what was wanted. The place of Go appears in two units: (240,
// 1460) in the scene is (0.22, 0.76) as a fraction of the screen. For Runner the failure names the
// object below it on which the figure was found.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedExpectationTest,
    ::testing::Values(
        Expectation{"expect-text Caption Bye", "'Caption' shows \"Hello\""},
        Expectation{"expect-text Go Bye", "'Go' shows no text"},
        Expectation{"expect-scene Other", "the scene is \"Panel\""},
        Expectation{"expect-active Go false", "'Go' is active"},
        Expectation{"expect-active Hidden true",
                    "'Hidden' is not active: 'Drawer' above it is inactive"},
        Expectation{"expect-pref TotalCash 40",
                    "TotalCash is 0 (not stored: the game reads its default)"},
        Expectation{"expect-pref MultXPower 0",
                    "MultXPower is 2 (not stored: the game reads its default)"},
        Expectation{"expect-moving Go true 0.1", "'Go' stayed at (240.00, 1460.00, 0.00)"},
        Expectation{"expect-pressable Go false", "'Go' can be pressed at (0.22, 0.76)"},
        Expectation{"expect-pressable Covered true", "covered by 'Curtain' at (0.78, 0.76)"},
        Expectation{"expect-sound Tune playing", "'Tune' is silent: nothing plays on it"},
        Expectation{"expect-sound Caption silent", "'Caption' has no sound source"},
        Expectation{"expect-figure Runner Bolt", "'Runner/Model' wears Tank"},
        Expectation{"expect-figure Go Bolt", "'Go' has no figure on it or below it"},
        Expectation{"until-active Hidden 0.5",
                    "'Hidden' is not active: 'Drawer' above it is inactive after 0.50 s"},
        Expectation{"until-scene Other 0.25", "the scene is still \"Panel\" after 0.25 s"},
        Expectation{"until-log \"level 1: won\" 0.1",
                    "no line holds \"level 1: won\" after 0.10 s"},
        Expectation{"close-advert", "no advert is on the screen"}));

// Lines from the output and from the debug log are read through one log, and a line that was
// already in the debug log when Watch was called can still be consumed. A match may be any part of
// a line, as "won" is here.
TEST(ScriptLogTest, ReadsTheOutputAndTheDebugLogInOrderAndOnlyOnce) {
  std::ostringstream out;
  Log debug;
  ScriptLog log(out);
  debug.Info("before");
  log.Watch(debug);
  // The second line is left without its line break on purpose: it reaches the stream at once but
  // cannot be consumed until the break arrives.
  log.Output() << "level 1: won (ladder X1.4)\ncash +40";
  debug.Info("after");

  EXPECT_EQ(out.str(), "level 1: won (ladder X1.4)\ncash +40");  // passed on as it was
  EXPECT_TRUE(log.Consume("before"));
  EXPECT_TRUE(log.Consume("won"));
  EXPECT_FALSE(log.Consume("won"));   // read already
  EXPECT_FALSE(log.Consume("cash"));  // not a whole line yet
  // The rest of the line and its break complete what was written earlier, so the two writes are
  // matched as one line.
  log.Output() << " (total 40)\n";
  EXPECT_TRUE(log.Consume("cash +40 (total 40)"));
}

}  // namespace
}  // namespace thumparo
