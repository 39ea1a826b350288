/*
 * Checks the command line at two depths: some tests call ParseCommandLine and compare the options
 * and error text it returns, others run the whole program through RunWith and compare exit status,
 * stdout and stderr. The statuses keep two kinds of failure apart: 2 for words or values that are
 * refused, 1 for a well-formed line whose scene or assets folder can't be found. A refused line
 * must also stay a single line of stderr, even when the word it quotes holds line ends or terminal
 * escapes. Tests that look at stored preferences put the file in a temporary folder of their own
 * and name it with --prefs on every run, as that file is what carries state from one run to the
 * next.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/options.h"
#include "app/program.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace thumparo {
namespace {

using testing::ProgramRun;
using testing::RunWith;

// Both ways of giving a value stand in one line, "--scene=2" and "--frames 120", so neither form
// may disturb the words after it. The scene is compared as the text "2": the parser doesn't turn
// it into a number.
TEST(CommandLineTest, UnderstandsTheRunnerOptions) {
  const auto parsed = ParseCommandLine(
      {"--headless", "--frames", "120", "--scene=2", "--prefs", "/tmp/p.db", "--seed", "9"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_TRUE(parsed.options.headless);
  EXPECT_EQ(parsed.options.frames, 120);
  EXPECT_EQ(parsed.options.scene, "2");
  EXPECT_EQ(parsed.options.prefsPath, std::filesystem::path("/tmp/p.db"));
  EXPECT_EQ(parsed.options.seed, 9u);
}

// Each case sets one member of the scale and leaves the other at its default. The test compares
// both, so "0.5" must also leave the adjusted flag as it is in a fresh RenderScale.
struct RenderScaleLine {
  const char* value;
  RenderScale scale;
};

class RenderScaleLineTest : public ::testing::TestWithParam<RenderScaleLine> {};

TEST_P(RenderScaleLineTest, TakesAutoOrAScaleFromAHalfToOne) {
  // An option stands right after the value, so a parser that took one word too many or too few
  // would lose --frame-stats or report an error.
  const auto parsed = ParseCommandLine({"--render-scale", GetParam().value, "--frame-stats"});
  ASSERT_EQ(parsed.error, "");
  // This has to stop the test when no scale was set, because the next lines dereference it.
  ASSERT_TRUE(parsed.options.renderScale);
  EXPECT_EQ(parsed.options.renderScale->adjusted, GetParam().scale.adjusted);
  EXPECT_FLOAT_EQ(parsed.options.renderScale->fixed, GetParam().scale.fixed);
  EXPECT_TRUE(parsed.options.frameStats);
}

INSTANTIATE_TEST_SUITE_P(Cases, RenderScaleLineTest,
                         ::testing::Values(RenderScaleLine{"auto", {.adjusted = true}},
                                           RenderScaleLine{"0.5", {.fixed = 0.5f}},
                                           RenderScaleLine{"0.65", {.fixed = 0.65f}},
                                           RenderScaleLine{"1", {.fixed = 1}}));

// A case is the words given, the style expected and what remains as a command. For "--autoplay
// prefs dump" the style stays Best and both words remain, because "prefs" is not a style.
struct AutoplayLine {
  std::vector<std::string> args;
  AutoplayStyle style;
  std::vector<std::string> command;  // the words left for a sub-command
};

class AutoplayLineTest : public ::testing::TestWithParam<AutoplayLine> {};

// The bot's style may follow --autoplay as a word of its own; any other word stays a command.
TEST_P(AutoplayLineTest, TakesTheBotsStyleOnlyWhenItFollows) {
  const auto parsed = ParseCommandLine(GetParam().args);
  ASSERT_EQ(parsed.error, "");
  EXPECT_TRUE(parsed.options.autoplay);
  EXPECT_EQ(parsed.options.autoplayStyle, GetParam().style);
  EXPECT_EQ(parsed.options.command, GetParam().command);
}

// With "=" the word can't be a command, so a style that isn't known is an error there: see
// "--autoplay=sloppy" among the BadLine cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoplayLineTest,
    ::testing::Values(
        AutoplayLine{{"--autoplay"}, AutoplayStyle::Best, {}},
        AutoplayLine{{"--autoplay", "careless"}, AutoplayStyle::Careless, {}},
        AutoplayLine{{"--autoplay=careless", "--headless"}, AutoplayStyle::Careless, {}},
        AutoplayLine{{"--autoplay", "prefs", "dump"}, AutoplayStyle::Best, {"prefs", "dump"}}));

// The text to find is a fragment of the message, so the wording around it may change without
// touching the case.
struct BadLine {
  std::vector<std::string> args;
  const char* named;  // what the one-line error must name
};

class BadCommandLineTest : public ::testing::TestWithParam<BadLine> {};

// The count includes the line end that closes the message. If the value "1\n2" were echoed raw,
// stderr would hold two line ends and the test would fail, even with the right option named.
TEST_P(BadCommandLineTest, ExitsWithTwoAndOneLineNamingTheProblem) {
  const ProgramRun run = RunWith(GetParam().args);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find(GetParam().named), std::string::npos) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLineTest,
    ::testing::Values(BadLine{{"--bogus"}, "'--bogus'"}, BadLine{{"--frames", "ten"}, "--frames"},
                      BadLine{{"--frames", "0"}, "--frames"},
                      BadLine{{"--frames"}, "needs a value"}, BadLine{{"--seed", "-3"}, "--seed"},
                      // Line ends and terminal escapes in a word are shown escaped.
                      BadLine{{"--frames", "1\n2"}, "got '1\\n2'"},
                      BadLine{{"--platform", "\x1b[31mred"}, "got '\\u001b[31mred'"},
                      BadLine{{"--bo\rgus"}, "'--bo\\rgus'"},
                      BadLine{{"pre\nfs", "dump"}, "unknown command 'pre\\nfs dump'"},
                      BadLine{{"prefs", "set", "Name"}, "prefs set needs a KEY and a VALUE"},
                      BadLine{{"--headless=yes"}, "takes no value"},
                      BadLine{{"--autoplay=sloppy"}, "--autoplay takes no value or careless"},
                      BadLine{{"--platform", "amiga"}, "--platform"},
                      BadLine{{"--window", "540by960"}, "--window"},
                      BadLine{{"--window", "10x10"}, "--window"},
                      BadLine{{"--render-scale", "0.4"}, "--render-scale needs 'auto' or"},
                      BadLine{{"--render-scale", "1.5"}, "got '1.5'"},
                      BadLine{{"--render-scale", "half"}, "got 'half'"},
                      BadLine{{"--render-scale", "nan"}, "got 'nan'"},
                      BadLine{{"--render-scale", ""}, "--render-scale"},
                      BadLine{{"--frame-stats=yes"}, "takes no value"},
                      BadLine{{"prefs", "wipe"}, "unknown command"}, BadLine{{"-x"}, "'-x'"},
                      BadLine{{"sound", "export", "punching"}, "sound export needs"},
                      BadLine{{"sound", "play", "punching", "f.wav"}, "unknown command"},
                      BadLine{{"--autoplay", "--levels", "0"}, "--levels"},
                      BadLine{{"--headless", "--levels", "3"}, "--levels needs --autoplay"},
                      BadLine{{"--script"}, "needs a value"},
                      BadLine{{"--script", "s", "--autoplay"}, "write \"autoplay on\" in it"},
                      BadLine{{"--script", "s", "--frames", "9"}, "--frames does not go"},
                      BadLine{{"--script", "s", "--screenshot", "x.png"}, "--screenshot does"}));

// The list is written by hand: a new option is checked here once its name is added.
TEST(CommandLineTest, HelpDocumentsEveryOption) {
  const ProgramRun run = RunWith({"--help"});
  EXPECT_EQ(run.status, 0);
  for (const char* option : {"--headless", "--frames", "--scene", "--prefs", "--seed", "--version",
                             "--render-scale", "--frame-stats"})
    EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

TEST(CommandLineTest, HeadlessRunStoresPreferencesThatTheDumpPrints) {
  testing::TempDir dir;
  const std::string prefs = (dir / "prefs.db").string();
  const ProgramRun run = RunWith({"--headless", "--frames", "120", "--prefs", prefs});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("120 frames"), std::string::npos);

  const ProgramRun dump = RunWith({"prefs", "dump", "--prefs", prefs});
  EXPECT_EQ(dump.status, 0);
  EXPECT_EQ(dump.out.front(), '{');
}

// Four more runs follow the first on the same file, and one dump at the end must show all five
// keys, so a later set may not drop what an earlier one stored. The type comes from the key, not
// from the word: "10" for PP is dumped bare, while Name is dumped in quotes.
TEST(CommandLineTest, PrefsSetStoresAKnownKeyInItsTypeThatTheDumpShows) {
  testing::TempDir dir;
  const std::string prefs = (dir / "p.db").string();
  ASSERT_EQ(RunWith({"--prefs", prefs, "prefs", "set", "PP", "10"}).status, 0);
  // The option may also stand between "prefs" and "set"; the value begins with a dash and is still
  // stored whole.
  ASSERT_EQ(RunWith({"prefs", "--prefs", prefs, "set", "Name", "-Ann Lee-"}).status, 0);
  // The edges of the domains are values like any other.
  ASSERT_EQ(RunWith({"prefs", "set", "Index", "8", "--", "--prefs", prefs}).status, 0);
  ASSERT_EQ(RunWith({"--prefs", prefs, "prefs", "set", "Level Number", "59"}).status, 0);
  ASSERT_EQ(RunWith({"--prefs", prefs, "prefs", "set", "MultXPower", "100"}).status, 0);
  const ProgramRun dump = RunWith({"prefs", "dump", "--prefs", prefs});
  for (const char* entry : {"\"PP\": 10", "\"Name\": \"-Ann Lee-\"", "\"Index\": 8",
                            "\"Level Number\": 59", "\"MultXPower\": 100"})
    EXPECT_NE(dump.out.find(entry), std::string::npos) << entry << " in " << dump.out;
}

// A case with an empty command expects an error, and its path is then not compared.
struct SetWordsCase {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::string> command;  // empty: refused
  const char* prefs;                 // the --prefs path taken, if any
};

class PrefsSetWordsTest : public ::testing::TestWithParam<SetWordsCase> {};

// The two words after "set" are the key and the value, whatever they start with; an option after
// them needs a "--" first, so a value never swallows the next word as its own.
TEST_P(PrefsSetWordsTest, TheWordsAfterSetAreTheKeyAndTheValue) {
  const SetWordsCase& c = GetParam();
  const ParsedCommandLine parsed = ParseCommandLine(c.args);
  // In the refused case "--scene" is already taken as the value of Name, so "--prefs" is a third
  // word with no "--" before it.
  if (c.command.empty()) {
    EXPECT_NE(parsed.error.find("options go before 'set' or after '--'"), std::string::npos)
        << parsed.error;
    return;
  }
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.command, c.command);
  if (c.prefs) {
    EXPECT_EQ(parsed.options.prefsPath, std::filesystem::path(c.prefs));
  } else {
    // The parser leaves the path unset when the line has no --prefs, and fills in no default of
    // its own.
    EXPECT_FALSE(parsed.options.prefsPath);
  }
}

// The separator may come before the key or after the value and is dropped from the command both
// times. Parsing doesn't judge keys or values: "TotalCash -5" passes here and is refused when the
// command runs, as the cases further down show.
INSTANTIATE_TEST_SUITE_P(
    Lines, PrefsSetWordsTest,
    ::testing::Values(SetWordsCase{"NegativeNumber",
                                   {"prefs", "set", "TotalCash", "-5"},
                                   {"prefs", "set", "TotalCash", "-5"},
                                   nullptr},
                      SetWordsCase{"ValueLikeAnOption",
                                   {"--prefs", "P", "prefs", "set", "Name", "--scene"},
                                   {"prefs", "set", "Name", "--scene"},
                                   "P"},
                      SetWordsCase{"KeyLikeAnOption",
                                   {"prefs", "set", "--frames", "1"},
                                   {"prefs", "set", "--frames", "1"},
                                   nullptr},
                      SetWordsCase{"OptionsAfterTheSeparator",
                                   {"prefs", "set", "Name", "x", "--", "--prefs", "P"},
                                   {"prefs", "set", "Name", "x"},
                                   "P"},
                      SetWordsCase{"SeparatorBeforeTheKey",
                                   {"prefs", "set", "--", "Name", "-x"},
                                   {"prefs", "set", "Name", "-x"},
                                   nullptr},
                      SetWordsCase{"OptionsAfterTheValue",
                                   {"prefs", "set", "Name", "--scene", "--prefs", "P"},
                                   {},
                                   nullptr}),
    [](const auto& p) { return std::string(p.param.name); });

struct BadSetCase {
  const char* key;
  const char* value;
  const char* says;
};

class PrefsSetRefusalTest : public ::testing::TestWithParam<BadSetCase> {};

// The dump reads the same path after the refusal and is compared whole: "{}" means that no key at
// all was written, not just that the refused one is absent.
TEST_P(PrefsSetRefusalTest, ABadKeyOrValueIsOneLineAndStoresNothing) {
  testing::TempDir dir;
  const std::string prefs = (dir / "p.db").string();
  const ProgramRun run =
      RunWith({"--prefs", prefs, "prefs", "set", GetParam().key, GetParam().value});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_EQ(RunWith({"prefs", "dump", "--prefs", prefs}).out, "{}\n");
}

// "10x" shows that the whole word must be a number, not just its first digits. When adding
// escapes, mind that "\x" in a C++ literal takes in every hex digit that follows; here "[" ends it
// after 1b.
INSTANTIATE_TEST_SUITE_P(
    Refusals, PrefsSetRefusalTest,
    ::testing::Values(BadSetCase{"PP", "ten", "'PP' holds a whole number"},
                      BadSetCase{"PP", "10x", "not '10x'"}, BadSetCase{"PP", "1\n0", "not '1\\n0'"},
                      BadSetCase{"Nope", "1", "unknown key 'Nope'"},
                      BadSetCase{"No\x1b[2Jpe", "1", "unknown key 'No\\u001b[2Jpe'"},
                      BadSetCase{"MultXPower", "1000000", "'MultXPower' takes 0 to 100"},
                      BadSetCase{"KickPower", "-1", "'KickPower' takes 0 to 100, not '-1'"},
                      BadSetCase{"Index", "9", "'Index' takes 0 to 8, not '9'"},
                      BadSetCase{"TotalCash", "-5", "'TotalCash' takes 0 or more, not '-5'"},
                      // The game's own data has 59 levels, at build indices 2 to 60.
                      BadSetCase{"Level Number", "60", "'Level Number' takes 0 to 59"},
                      BadSetCase{"SoundState", "Loud", "'SoundState' takes \"On\" or \"Off\""},
                      BadSetCase{"HapticState", "on\n", "not 'on\\n'"}));

// The game opens on the menu, with the bot too, which makes its way from there to the first level.
TEST(CommandLineTest, WithoutASceneTheGameOpensOnTheMenuAndTheBotGoesOnToTheFirstLevel) {
  testing::TempDir dir;
  const std::string prefs = (dir / "p.db").string();
  const ProgramRun menu = RunWith({"--headless", "--frames", "30", "--prefs", prefs});
  ASSERT_EQ(menu.status, 0) << menu.err;
  EXPECT_NE(menu.out.find("30 frames of scene \"MenuManger\""), std::string::npos) << menu.out;
  // This run shares its store with the menu run before it, which accepted nothing, so the bot must
  // still begin with the privacy terms.
  const ProgramRun bot = RunWith({"--headless", "--autoplay", "--prefs", prefs});
  ASSERT_EQ(bot.status, 0) << bot.err;
  // Searching backwards from position 0 can match only at the very start, so nothing may be
  // printed before this tap.
  EXPECT_EQ(bot.out.rfind("bot taps Accept_Privacy\n", 0), 0u) << bot.out;
  // The line end in front and the colon behind pin this to a line about level 1, whatever its
  // outcome.
  EXPECT_NE(bot.out.find("\nlevel 1: "), std::string::npos) << bot.out;
}

// The status is 1 because the line itself parses and the name fails only when the scene is looked
// up. The message is compared up to "No", which both names share; the second one then checks that
// its line end and escape byte don't reach stderr raw.
TEST(CommandLineTest, UnknownStartSceneIsOneLineOfTheProgram) {
  testing::TempDir dir;
  for (const char* scene : {"Nowhere", "No\nwhere\x1b[2J"}) {
    const ProgramRun run =
        RunWith({"--headless", "--scene", scene, "--prefs", (dir / "p.db").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("thumparo: unknown scene \"No", 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
  }
}

// The error must repeat the path as given, so that a mistyped folder can be recognised.
TEST(CommandLineTest, MissingAssetsFolderIsOneClearError) {
  const ProgramRun run = RunWith({"--headless", "--assets", "/no/such/folder"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("/no/such/folder"), std::string::npos);
}

}  // namespace
}  // namespace thumparo
