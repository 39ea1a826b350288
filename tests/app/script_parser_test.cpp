// The play-through script language: what a line reads as, and every way a line is refused before
// anything plays, each with its line number.
#include "app/script_parser.h"

#include <gtest/gtest.h>

namespace thumparo {
namespace {

TEST(ScriptParserTest, ReadsWordsQuotesCommentsAndNumbers) {
  const ParsedScript parsed = ParseScript(
      "# a play-through\n"
      "\n"
      "wait 0.5            # half a second\n"
      "press SelectLevels:3\n"
      "type InputText \"a \\\"quoted\\\" name # not a comment\"\n"
      "type InputText \"\"\n"
      "drag 0.5 0.2 0.75 0.2 1\n"
      "until-log \"level 1: won\"\n"
      "set-pref \"Level Number\" int -2\n"
      "expect-pref Name \"Ada L\"\n"
      "expect-moving Player false 0.01\n",
      "play.script");
  ASSERT_TRUE(parsed.problems.empty()) << DescribeProblems("play.script", parsed.problems);
  const std::vector<ScriptStep>& steps = parsed.script.steps;
  // This has to stop the test, as the checks below index the steps up to 8.
  ASSERT_EQ(steps.size(), 9u);

  EXPECT_EQ(steps[0].line, 3);
  // Seconds become frames at 60 a second, so 0.5 gives 30.
  EXPECT_EQ(steps[0].frames, 30);
  // The source kept for failure messages has lost the trailing comment and the spaces before it.
  EXPECT_EQ(steps[0].source, "wait 0.5");
  EXPECT_EQ(steps[1].name, "SelectLevels:3");
  // Inside quotes a # is plain text, and a backslash before a quote makes the quote part of the
  // word.
  EXPECT_EQ(steps[2].text, "a \"quoted\" name # not a comment");
  // An empty pair of quotes is still a word. TEXT may be empty, whereas an empty NAME is refused.
  EXPECT_EQ(steps[3].text, "");
  EXPECT_EQ(steps[4].from, Vec2(0.5f, 0.2f));
  EXPECT_EQ(steps[4].to, Vec2(0.75f, 0.2f));
  EXPECT_EQ(steps[4].frames, 60);
  // The text that until-log looks for is kept in name, not in text.
  EXPECT_EQ(steps[5].name, "level 1: won");
  EXPECT_EQ(steps[5].frames, 30 * 60);  // an until-line waits 30 s unless told
  EXPECT_EQ(steps[6].name, "Level Number");
  EXPECT_EQ(steps[6].number, -2);
  // For a preference, on tells the type of the key: false for an int, whose value is in number,
  // and true for a string, whose value is in text.
  EXPECT_FALSE(steps[6].on);
  EXPECT_TRUE(steps[7].on);  // a string key
  EXPECT_EQ(steps[7].text, "Ada L");
  // 0.01 s is 0.6 of a frame and rounds up to 1. A time of 0 is refused for this command, because
  // movement needs at least one frame to show.
  EXPECT_EQ(steps[8].frames, 1);  // rounds to the nearest frame
}

// Here says is only a part of the problem's text, so a case can pick out the words that matter and
// leave the rest free.
struct BadScript {
  const char* text;
  int line;
  const char* says;
};

class BadScriptTest : public ::testing::TestWithParam<BadScript> {};

// Exactly one problem is wanted, so a bad line must not set off further complaints about itself or
// about the good lines around it.
TEST_P(BadScriptTest, IsRefusedWithItsLineNumber) {
  const ParsedScript parsed = ParseScript(GetParam().text, "t.script");
  ASSERT_EQ(parsed.problems.size(), 1u);
  EXPECT_EQ(parsed.problems[0].line, GetParam().line);
  EXPECT_NE(parsed.problems[0].what.find(GetParam().says), std::string::npos)
      << parsed.problems[0].what;
}

// Columns count from 1: in the unterminated quote "type " takes 5 and "InputText " 10, so the
// quote opens at 16. The tab in the "soon" case separates words as a space does. Keys and
// characters are checked while parsing, so a misspelt one is refused before play starts, and
// 99999999999 is refused because it does not fit in a 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadScriptTest,
    ::testing::Values(
        BadScript{"wait 1\n# fine so far\nwiat 2\n", 3,
                  "unknown command 'wiat' (did you mean 'wait'?)"},
        BadScript{"jump 1\n", 1, "commands: wait press"},
        BadScript{"\n\npress\n", 3, "missing NAME: press NAME"},
        BadScript{"drag 0 0 1\n", 1, "missing Y2: drag X1 Y1 X2 Y2 SECONDS"},
        BadScript{"type InputText a name\n", 1, "too many words: type NAME TEXT"},
        BadScript{"dump-prefs now\n", 1, "too many words"},
        BadScript{"wait\tsoon\n", 1, "SECONDS must be a number of seconds, got 'soon'"},
        BadScript{"wait 1\nwait -1\n", 2, "must not be negative"},
        BadScript{"wait 1e9\n", 1, "at most 86400"},
        BadScript{"until-scene 2 nan\n", 1, "SECONDS must be a number"},
        BadScript{"tap 0.5 1.2\n", 1, "Y must lie from 0 to 1"},
        BadScript{"type InputText \"a name\n", 1, "unterminated quote (opened at column 16)"},
        BadScript{"press Next\"btn\"\n", 1, "a quote inside a word"},
        BadScript{"expect-text Title \"Level\"s\n", 1, "a word goes on after its closing quote"},
        BadScript{"press \"\"\n", 1, "NAME must not be empty"},
        BadScript{"autoplay yes\n", 1, "expected on or off, got 'yes'"},
        BadScript{"expect-active Rate_Us_dilogue shown\n", 1, "expected true or false"},
        BadScript{"ads some\n", 1, "expected ready or none"},
        BadScript{"expect-sound BgMusic loud\n", 1, "expected playing or silent"},
        BadScript{"expect-pref TotalCahs 3\n", 1, "did you mean 'TotalCash'?"},
        BadScript{"expect-pref TotalCash forty\n", 1, "TotalCash holds a whole number"},
        BadScript{"set-pref TotalCash int 99999999999\n", 1, "TotalCash holds a whole number"},
        BadScript{"set-pref Name int 3\n", 1, "Name holds a string, not an int"},
        BadScript{"set-pref Name text x\n", 1, "expected string or int"},
        BadScript{"expect-moving Player true 0\n", 1, "at least one frame"},
        BadScript{"expect-figure Player Tnak\n", 1,
                  "unknown character 'Tnak' (the shop's: Dash, Bolt, Tank,"}));

// The time is optional for key: left out, it gives 0 frames, while 0.5 s gives 30.
TEST(ScriptParserTest, KeyTakesAKeyNameAndHowLongItIsHeld) {
  const ParsedScript parsed = ParseScript("key Escape\nkey Left 0.5\n", "k.script");
  ASSERT_TRUE(parsed.problems.empty()) << DescribeProblems("k.script", parsed.problems);
  ASSERT_EQ(parsed.script.steps.size(), 2u);
  EXPECT_EQ(parsed.script.steps[0].command, ScriptCommand::Key);
  EXPECT_EQ(parsed.script.steps[0].name, "Escape");
  EXPECT_EQ(parsed.script.steps[0].frames, 0) << "a tap of the key";
  EXPECT_EQ(parsed.script.steps[1].name, "Left");
  EXPECT_EQ(parsed.script.steps[1].frames, 30);

  // The four lines are each wrong in another way: a key not in the list, no name, a negative time
  // and the wrong case of a letter.
  const ParsedScript bad = ParseScript("key Space\nkey\nkey Right -1\nkey escape\n", "k.script");
  ASSERT_EQ(bad.problems.size(), 4u);
  EXPECT_EQ(bad.problems[0].what, "unknown key 'Space' (keys: Left, Right, Up, Down, Escape)");
  EXPECT_NE(bad.problems[1].what.find("missing NAME: key NAME [SECONDS]"), std::string::npos);
  EXPECT_NE(bad.problems[2].what.find("must not be negative"), std::string::npos);
  EXPECT_EQ(bad.problems[3].line, 4) << "names are written as the list has them";
}

// Parsing goes on after a bad line, so one run reports them all, in line order. The first 11
// characters of the description are exactly "t.script:2:".
TEST(ScriptParserTest, ReportsEveryBadLineAndKeepsNoneOfThem) {
  const ParsedScript parsed = ParseScript("wait 1\nwiat 1\npress A\ntap 2 2\n", "t.script");
  ASSERT_EQ(parsed.problems.size(), 2u);
  EXPECT_EQ(DescribeProblems("t.script", parsed.problems).substr(0, 11), "t.script:2:");
  EXPECT_EQ(parsed.problems[1].line, 4);
}

// The parser has no scene list, so it accepts any scene name; CheckScenes must be called on the
// parsed script to find wrong ones.
TEST(ScriptParserTest, SceneNamesAreCheckedAgainstTheSceneList) {
  const ParsedScript parsed =
      ParseScript("until-scene 2\nexpect-scene MenuManager\nuntil-scene MenuManger\n", "t.script");
  ASSERT_TRUE(parsed.problems.empty());
  // Names have to match this list letter for letter, so "MenuManger" passes and "MenuManager" does
  // not. Both expect-scene and until-scene are checked.
  const SceneList scenes = {{"MenuManger", {}}, {"Start", {}}, {"1", {}}, {"2", {}}};
  const std::vector<ScriptProblem> problems = CheckScenes(parsed.script, scenes);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].line, 2);
  EXPECT_EQ(problems[0].what,
            "unknown scene \"MenuManager\" (4 scenes: \"MenuManger\", \"Start\", \"1\", \"2\")");
}

}  // namespace
}  // namespace thumparo
