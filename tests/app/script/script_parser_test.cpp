// The play-through script language: what a line reads as, and every way a line is refused before
// anything plays, each with its line number.
#include "app/script/script_parser.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/script/script_words.h"

namespace thumparo {
namespace {

// Each command puts its arguments in shared ScriptStep fields, so one field means different things
// from line to line: `name` is a button, a log text or a preference key, and `on` tells a string
// key from an int key. Times are turned into frames at 60 a second while parsing, so 0.5 s is
// stored as 30.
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
  // A failed ASSERT leaves the test here, so a refused script prints its problems and the indexing
  // below never reaches past the end of `steps`.
  ASSERT_TRUE(parsed.problems.None()) << DescribeProblems("play.script", parsed.problems);
  const std::vector<ScriptStep>& steps = parsed.script.steps;
  ASSERT_EQ(steps.size(), 9u);

  EXPECT_EQ(steps[0].line, 3);
  EXPECT_EQ(steps[0].frames, 30);
  // The source kept for messages stops before the trailing comment and the spaces in front of it.
  EXPECT_EQ(steps[0].source, "wait 0.5");
  EXPECT_EQ(steps[1].name, "SelectLevels:3");
  // A # inside quotes is text, and \" gives a plain quote without ending the word.
  EXPECT_EQ(steps[2].text, "a \"quoted\" name # not a comment");
  // An empty quoted word is still an argument. Were it dropped, this line would be refused for a
  // missing TEXT.
  EXPECT_EQ(steps[3].text, "");
  EXPECT_EQ(steps[4].from, Vec2(0.5f, 0.2f));
  EXPECT_EQ(steps[4].to, Vec2(0.75f, 0.2f));
  EXPECT_EQ(steps[4].frames, 60);
  EXPECT_EQ(steps[5].name, "level 1: won");
  EXPECT_EQ(steps[5].frames, 30 * 60);  // an until-line waits 30 s unless told
  EXPECT_EQ(steps[6].name, "Level Number");
  EXPECT_EQ(steps[6].number, -2);
  EXPECT_FALSE(steps[6].on);
  EXPECT_TRUE(steps[7].on);  // a string key
  EXPECT_EQ(steps[7].text, "Ada L");
  // 0.01 s is 0.6 of a frame, which rounds up to 1. A time that rounds to 0 is refused instead, as
  // the `expect-moving Player true 0` row below shows.
  EXPECT_EQ(steps[8].frames, 1);  // rounds to the nearest frame
}

// One refused script: the text, the line its problem must name, counted from 1, and a fragment the
// message must contain.
struct BadScript {
  const char* text;
  int line;
  const char* says;
};

class BadScriptTest : public ::testing::TestWithParam<BadScript> {};

// Exactly one problem is demanded, so a row fails if one mistake sets off a second report. A new
// row must therefore hold a single mistake. The message is searched for the fragment, not compared
// whole, so its other words may change freely.
TEST_P(BadScriptTest, IsRefusedWithItsLineNumber) {
  const ParsedScript parsed = ParseScript(GetParam().text, "t.script");
  ASSERT_EQ(parsed.problems.shown.size(), 1u) << DescribeProblems("t.script", parsed.problems);
  EXPECT_EQ(parsed.problems.shown[0].line, GetParam().line);
  EXPECT_NE(parsed.problems.shown[0].what.find(GetParam().says), std::string::npos)
      << parsed.problems.shown[0].what;
}

// Columns count from 1: in `type InputText "a name` the quote follows 15 characters, hence column
// 16. For an escape the column is that of its backslash. A block left open is reported on its
// until-first line, not at the end of the text where the lack is noticed. The row ending in a lone
// backslash also has no newline, so a last line without one is still read.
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
                  "unknown character 'Tnak' (the shop's: Dash, Bolt, Tank,"},
        BadScript{"type A \"a\\qb\"\n", 1, "unknown escape at column 10"},
        BadScript{"type A \"\\x4\"\n", 1, "\\x takes two hex digits (\\x41) at column 9"},
        BadScript{"type A \"\\xg0\"\n", 1, "\\x takes two hex digits"},
        BadScript{"type A \"ab\\", 1, "a backslash ends the line at column 11"},
        BadScript{"expect-colour Star1 1 1.5 0\n", 1, "G must be a number from 0 to 1, got '1.5'"},
        BadScript{"expect-colour Star1 1 1\n", 1, "missing B: expect-colour NAME R G B [A]"},
        BadScript{"expect-alpha Star1 half\n", 1, "A must be a number from 0 to 1"},
        BadScript{"expect-share \"Share Via\" subject\n", 1, "missing TEXT"},
        BadScript{"expect-no-log won 0\n", 1, "at least one frame"},
        BadScript{"expect-no-log won\n", 1, "missing SECONDS"},
        BadScript{"expect-quit soon\n", 1, "SECONDS must be a number"},
        BadScript{"wait 1\ncase active A\n", 2, "case outside an until-first"},
        BadScript{"end\n", 1, "end without an until-first"},
        BadScript{"wait 1\nuntil-first 3\ncase active A\n", 2, "until-first has no end"},
        BadScript{"until-first\nwait 1\ncase active A\nend\n", 2,
                  "a line before the first case of the until-first on line 1"},
        BadScript{"until-first\nend\n", 1, "until-first has no case"},
        BadScript{"until-first\ncase active A\ncase shown B\nend\n", 3,
                  "expected scene, active or log, got 'shown'"}));

// The expected word is a string_view because one case begins with a zero byte, where a plain C
// string would end at once.
struct Escape {
  const char* quoted;     // as written in the script
  std::string_view word;  // what it reads as
};

class QuotedWordTest : public ::testing::TestWithParam<Escape> {};

// Goes both ways: the parser turns the quoted form into a word, then ScriptWord writes that word
// and SplitScriptLine reads it again. The written form may differ from the one in the script, as
// long as it reads back to the same bytes.
TEST_P(QuotedWordTest, ReadsItsEscapesAndIsWrittenBackTheSameWay) {
  const ParsedScript parsed =
      ParseScript(std::string("type Field ") + GetParam().quoted, "t.script");
  ASSERT_TRUE(parsed.problems.None()) << DescribeProblems("t.script", parsed.problems);
  ASSERT_EQ(parsed.script.steps.size(), 1u);
  // The comparison covers the full length, so bytes after a zero byte count as well.
  EXPECT_EQ(parsed.script.steps[0].text, GetParam().word);
  // What a failure or dump-prefs prints reads back as the same text.
  const ScriptWords again = SplitScriptLine(ScriptWord(GetParam().word));
  // A word written without the quotes or escapes it needs would show up here as an error, or below
  // as the wrong number of words.
  ASSERT_TRUE(again.error.empty()) << again.error;
  // The empty word and `# not a comment` need their quotes for this: written bare, the first would
  // vanish and the second would be taken for a comment, leaving no word at all.
  ASSERT_EQ(again.words.size(), 1u);
  EXPECT_EQ(again.words[0], GetParam().word);
}

// The C++ literals double each backslash: "\"a\\tb\"" is the script text "a\tb", whose escape
// becomes one tab. The zero byte case passes its length of 4 by hand, since a string_view made
// from the bare literal would be empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuotedWordTest,
    ::testing::Values(Escape{"\"two\\nlines\"", "two\nlines"}, Escape{"\"a\\tb\"", "a\tb"},
                      Escape{"\"\\x41\\x7a\\xC3\\xa9\"", "Az\xc3\xa9"},  // \xNN in either case
                      Escape{"\"\\x00end\"", std::string_view("\0end", 4)},
                      Escape{"\"say \\\"hi\\\" \\\\ done\"", "say \"hi\" \\ done"},
                      Escape{"\"\\xff\\xfe\"", "\xff\xfe"},  // not UTF-8: written back as \xNN
                      Escape{"\"\\xef\\xbb\\xbfmark\"", "\xef\xbb\xbfmark"},  // unseen: as \xNN too
                      Escape{"\"# not a comment\"", "# not a comment"},
                      Escape{"C:\\path\\n", "C:\\path\\n"},  // outside quotes a backslash is text
                      Escape{"\"\"", ""}));

// Checks the optional arguments with and without a value, and that the three texts of expect-share
// land in `name`, `text` and `body` in the order written.
TEST(ScriptParserTest, ReadsEveryNewLineAsOneStep) {
  const ParsedScript parsed = ParseScript(
      "expect-quit\n"
      "expect-quit 0.5\n"
      "expect-no-log \"level 1: won\" 2\n"
      "expect-colour Star1 1 0.5 0\n"
      "expect-colour Star1 1 1 1 0.25\n"
      "expect-alpha Flash 0.85\n"
      "expect-share \"Share Via\" \"Hey, play\" https://example.com/app\n",
      "t.script");
  ASSERT_TRUE(parsed.problems.None()) << DescribeProblems("t.script", parsed.problems);
  const std::vector<ScriptStep>& steps = parsed.script.steps;
  ASSERT_EQ(steps.size(), 7u);
  EXPECT_EQ(steps[0].command, ScriptCommand::ExpectQuit);
  EXPECT_EQ(steps[0].frames, 5 * 60);  // waits 5 s for the quit unless told
  EXPECT_EQ(steps[1].frames, 30);
  EXPECT_EQ(steps[2].command, ScriptCommand::ExpectNoLog);
  EXPECT_EQ(steps[2].name, "level 1: won");
  EXPECT_EQ(steps[2].frames, 120);
  // An alpha left out is stored as 0, the same as one given as 0, so a reader of the step must
  // look at `on` before using it. These components are exact in binary, which is why plain
  // equality works here.
  EXPECT_EQ(steps[3].colour, Color(1, 0.5f, 0, 0));
  EXPECT_FALSE(steps[3].on);  // no alpha given: not looked at
  EXPECT_EQ(steps[4].colour, Color(1, 1, 1, 0.25f));
  EXPECT_TRUE(steps[4].on);
  EXPECT_EQ(steps[5].command, ScriptCommand::ExpectAlpha);
  // 0.85 has no exact binary form, so this one is compared with a tolerance.
  EXPECT_FLOAT_EQ(steps[5].colour.a, 0.85f);
  EXPECT_EQ(steps[6].name, "Share Via");
  EXPECT_EQ(steps[6].text, "Hey, play");
  EXPECT_EQ(steps[6].body, "https://example.com/app");
}

// Blocks are linked by step index, counted from 0 as in the margin below, not by line number. The
// until-first step lists its own cases, and each case holds the index of the end that closes its
// block. Inserting a line in this script shifts the indexes expected after it.
TEST(ScriptParserTest, LinksTheCasesOfUntilFirstToTheirEndNestedBlocksIncluded) {
  const ParsedScript parsed = ParseScript(
      "until-first 10\n"                // 0
      "case active Rate_Us_dilogue\n"   // 1
      "  press Later_Button\n"          // 2
      "case log \"level 3: failed\"\n"  // 3
      "  until-first\n"                 // 4
      "  case scene 3\n"                // 5
      "  case active Retry_btn\n"       // 6
      "    press Retry_btn\n"           // 7
      "  end\n"                         // 8
      "end\n"                           // 9
      "wait 1\n",                       // 10
      "t.script");
  ASSERT_TRUE(parsed.problems.None()) << DescribeProblems("t.script", parsed.problems);
  const std::vector<ScriptStep>& steps = parsed.script.steps;
  // The case and end lines are steps too, so 11 lines give 11 steps. The leading spaces are for
  // the reader and change nothing.
  ASSERT_EQ(steps.size(), 11u);
  EXPECT_EQ(steps[0].frames, 600);
  // Cases 5 and 6 are absent because they belong to the inner block, which lists them itself.
  EXPECT_EQ(steps[0].cases, (std::vector<size_t>{1, 3}));
  EXPECT_EQ(steps[1].condition, ScriptCondition::Active);
  EXPECT_EQ(steps[1].name, "Rate_Us_dilogue");
  // Points at the end of the whole block, not at the next case on 3, so the steps of one case can
  // be left without running into those of another.
  EXPECT_EQ(steps[1].end, 9u);
  EXPECT_EQ(steps[3].condition, ScriptCondition::Log);
  EXPECT_EQ(steps[3].name, "level 3: failed");
  EXPECT_EQ(steps[3].end, 9u);
  EXPECT_EQ(steps[4].frames, 30 * 60);
  EXPECT_EQ(steps[4].cases, (std::vector<size_t>{5, 6}));
  EXPECT_EQ(steps[5].condition, ScriptCondition::Scene);
  // The inner end on 8 closes the inner cases only; the outer ones above still link to 9.
  EXPECT_EQ(steps[5].end, 8u);
  EXPECT_EQ(steps[6].end, 8u);
}

// One script text under some style of line ending. The name becomes part of the test's name, where
// googletest takes only letters, digits and underscores.
struct LineEnds {
  const char* name;
  std::string_view text;
};

class LineEndsTest : public ::testing::TestWithParam<LineEnds> {};

// All the texts must give the same three steps, with no carriage return left in a word or in the
// kept source.
TEST_P(LineEndsTest, ReadTheSameLines) {
  const ParsedScript parsed = ParseScript(GetParam().text, "t.script");
  ASSERT_TRUE(parsed.problems.None()) << DescribeProblems("t.script", parsed.problems);
  ASSERT_EQ(parsed.script.steps.size(), 3u);
  EXPECT_EQ(parsed.script.steps[0].source, "wait 1");
  EXPECT_EQ(parsed.script.steps[1].line, 3);  // the blank line between counts
  EXPECT_EQ(parsed.script.steps[1].name, "A");
  EXPECT_EQ(parsed.script.steps[2].source, "tap 0.5 0.5");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineEndsTest,
    ::testing::Values(LineEnds{"Lf", "wait 1\n\npress A\ntap 0.5 0.5\n"},
                      LineEnds{"CrLf", "wait 1\r\n\r\npress A\r\ntap 0.5 0.5\r\n"},
                      LineEnds{"CrOnly", "wait 1\r\rpress A\rtap 0.5 0.5"},
                      LineEnds{"Mixed", "wait 1\r\n\rpress A\ntap 0.5 0.5"},
                      LineEnds{"ByteOrderMark", "\xef\xbb\xbfwait 1\n\npress A\ntap 0.5 0.5\n"}),
    [](const ::testing::TestParamInfo<LineEnds>& param) { return std::string(param.param.name); });

TEST(ScriptParserTest, AByteOrderMarkAfterTheStartIsNoLongerSkipped) {
  const ParsedScript parsed = ParseScript("wait 1\n\xef\xbb\xbfwait 1\n", "t.script");
  ASSERT_EQ(parsed.problems.shown.size(), 1u);
  EXPECT_EQ(parsed.problems.shown[0].line, 2);
}

// The text is a string_view so that a row can hold a zero byte and still go on after it.
struct Shown {
  std::string_view text;
  const char* says;  // the report, whole
};

class EscapedProblemTest : public ::testing::TestWithParam<Shown> {};

// Compared whole, path and line number included, so any change to the wording of these reports
// must be made here too.
TEST_P(EscapedProblemTest, IsOneLineWithItsBytesEscaped) {
  const ParsedScript parsed = ParseScript(GetParam().text, "t.script");
  EXPECT_EQ(DescribeProblems("t.script", parsed.problems), GetParam().says);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EscapedProblemTest,
    ::testing::Values(
        Shown{std::string_view("wa\0it 1\n", 8),
              "t.script:1: unknown command 'wa\\u0000it' (did you mean 'wait'?)\n"},
        Shown{"autoplay \xc3\n", "t.script:1: expected on or off, got '\\xc3'\n"},
        Shown{"autoplay \xe2\x82\n", "t.script:1: expected on or off, got '\\xe2\\x82'\n"},
        Shown{"autoplay \xc3\xa9t\xc3\xa9\n",  // well-formed UTF-8 is kept
              "t.script:1: expected on or off, got '\xc3\xa9t\xc3\xa9'\n"},
        Shown{"autoplay \x1b[2J\n", "t.script:1: expected on or off, got '\\u001b[2J'\n"},
        Shown{"expect-pref \xc0\xafKey 1\n",  // an overlong form
              "t.script:1: unknown preference key '\\xc0\\xafKey' (the game's keys are in "
              "src/foundation/pref_keys.h)\n"},
        Shown{"tap 0.5 "
              "0.123456789012345678901234567890123456789012345678901234567890x\n",
              "t.script:1: Y must be a number from 0 to 1, got "
              "'0.12345678901234567890123456789012345678…'\n"}));

TEST(ScriptParserTest, ThousandsOfBadLinesReportTheFirstTwentyAndACount) {
  std::string garbage;
  for (int i = 0; i < 5000; ++i) garbage += std::string(300, 'z') + " " + std::to_string(i) + "\n";
  const ParsedScript parsed = ParseScript("wait 1\n" + garbage + "until-first\n", "t.script");
  ASSERT_EQ(parsed.problems.shown.size(), kShownProblems);
  EXPECT_EQ(parsed.problems.more, 5002u - kShownProblems);  // the block has no case, no end
  EXPECT_EQ(parsed.problems.shown[0].line, 2);
  EXPECT_EQ(parsed.problems.shown[19].line, 21);
  const std::string report = DescribeProblems("t.script", parsed.problems);
  // Twenty problems and the closing count, one line each.
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 21);
  EXPECT_EQ(report.substr(report.rfind("t.script:")), "t.script: 4982 more problems not shown\n");
  EXPECT_NE(
      report.find("t.script:2: unknown command 'zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz…' ("),
      std::string::npos)
      << report.substr(0, 400);
  // A bound on the whole report, so that its size does not grow with the length or the number of
  // the bad lines.
  EXPECT_LT(report.size(), 21u * 400);  // the words cut short
}

TEST(ScriptParserTest, AProblemOfAnEarlierLineFoundAtTheEndIsShownInItsPlace) {
  std::string text = "until-first\ncase active A\n";  // never ended: found at the end
  for (int i = 0; i < 30; ++i) text += "wiat 1\n";
  const ParsedScript parsed = ParseScript(text, "t.script");
  ASSERT_EQ(parsed.problems.shown.size(), kShownProblems);
  EXPECT_EQ(parsed.problems.shown[0].what, "until-first has no end");
  EXPECT_EQ(parsed.problems.shown[1].line, 3);
  EXPECT_EQ(parsed.problems.more, 11u);
}

// Without a time the key is stored with 0 frames, which is allowed here, unlike for expect-moving
// and expect-no-log, where 0 is refused.
TEST(ScriptParserTest, KeyTakesAKeyNameAndHowLongItIsHeld) {
  const ParsedScript parsed = ParseScript("key Escape\nkey Left 0.5\n", "k.script");
  ASSERT_TRUE(parsed.problems.None()) << DescribeProblems("k.script", parsed.problems);
  ASSERT_EQ(parsed.script.steps.size(), 2u);
  EXPECT_EQ(parsed.script.steps[0].command, ScriptCommand::Key);
  EXPECT_EQ(parsed.script.steps[0].name, "Escape");
  EXPECT_EQ(parsed.script.steps[0].frames, 0) << "a tap of the key";
  EXPECT_EQ(parsed.script.steps[1].name, "Left");
  EXPECT_EQ(parsed.script.steps[1].frames, 30);

  // Four bad lines give four problems in line order: an unlisted key, no name, a negative time,
  // and a listed name in the wrong case.
  const ParsedScript bad = ParseScript("key Space\nkey\nkey Right -1\nkey escape\n", "k.script");
  ASSERT_EQ(bad.problems.shown.size(), 4u);
  EXPECT_EQ(bad.problems.shown[0].what,
            "unknown key 'Space' (keys: Left, Right, Up, Down, Escape)");
  EXPECT_NE(bad.problems.shown[1].what.find("missing NAME: key NAME [SECONDS]"), std::string::npos);
  EXPECT_NE(bad.problems.shown[2].what.find("must not be negative"), std::string::npos);
  EXPECT_EQ(bad.problems.shown[3].line, 4) << "names are written as the list has them";
}

TEST(ScriptParserTest, ReportsEveryBadLineAndKeepsNoneOfThem) {
  const ParsedScript parsed = ParseScript("wait 1\nwiat 1\npress A\ntap 2 2\n", "t.script");
  ASSERT_EQ(parsed.problems.shown.size(), 2u);
  EXPECT_EQ(DescribeProblems("t.script", parsed.problems).substr(0, 11), "t.script:2:");
  EXPECT_EQ(parsed.problems.shown[1].line, 4);
}

// Scene names are checked in two stages. ParseScript knows no scene list and accepts any name, so
// a script with a wrong one has no problems until CheckScenes compares it with the list. Names
// must match exactly: the list has "MenuManger", so "MenuManager" is refused.
TEST(ScriptParserTest, SceneNamesAreCheckedAgainstTheSceneList) {
  const ParsedScript parsed =
      ParseScript("until-scene 2\nexpect-scene MenuManager\nuntil-scene MenuManger\n", "t.script");
  ASSERT_TRUE(parsed.problems.None());
  const SceneList scenes = {{"MenuManger", {}}, {"Start", {}}, {"1", {}}, {"2", {}}};
  const ScriptProblems problems = CheckScenes(parsed.script, scenes);
  ASSERT_EQ(problems.shown.size(), 1u);
  EXPECT_EQ(problems.shown[0].line, 2);
  EXPECT_EQ(problems.shown[0].what,
            "unknown scene \"MenuManager\" (4 scenes: \"MenuManger\", \"Start\", \"1\", \"2\")");

  std::string many = "until-first\ncase scene Nowhere\nend\n";
  for (int i = 0; i < 25; ++i) many += "until-scene Elsewhere\n";
  const ScriptProblems unknown = CheckScenes(ParseScript(many, "t.script").script, scenes);
  ASSERT_EQ(unknown.shown.size(), kShownProblems);
  EXPECT_EQ(unknown.shown[0].line, 2);  // a case's scene too
  EXPECT_EQ(unknown.more, 6u);
}

}  // namespace
}  // namespace thumparo
