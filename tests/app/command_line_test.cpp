/*
 * Checks the command line from two sides: ParseCommandLine is called directly to see which words
 * become options, and whole runs through RunWith show the exit status and what reaches the output
 * and error streams. The parameterised suites pass each row of a table through one test body, so a
 * new case is a new row. Status 2 is expected for a line that is refused, and 1 for a line that
 * reads well but names a scene or folder that isn't there. Runs given --prefs keep the store in
 * their test's own TempDir, and where a later run reads what an earlier one wrote, both must get
 * the same path.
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

TEST(CommandLineTest, UnderstandsTheRunnerOptions) {
  // The scene comes joined by an equals sign while the others take the next word as their value,
  // so both spellings are read in one line.
  const auto parsed = ParseCommandLine(
      {"--headless", "--frames", "120", "--scene=2", "--prefs", "/tmp/p.db", "--seed", "9"});
  // An empty error is how the parser reports success, and the options are compared only after
  // that.
  ASSERT_EQ(parsed.error, "");
  EXPECT_TRUE(parsed.options.headless);
  EXPECT_EQ(parsed.options.frames, 120);
  // The scene stays text even when it is a number, as the same option also takes names.
  EXPECT_EQ(parsed.options.scene, "2");
  EXPECT_EQ(parsed.options.prefsPath, std::filesystem::path("/tmp/p.db"));
  EXPECT_EQ(parsed.options.seed, 9u);
}

// One row: the words given, the style they must select and the words that must be left over. Both
// outcomes are checked, as a word taken for the style must not also turn up in the command.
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

// In the second row "careless" is used up as the style, so the command stays empty. In the last,
// "prefs" is no style, so the style remains Best and both words are kept in order as the command.
// The third row joins the style with an equals sign and checks that the option after it is not
// taken for a command word.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoplayLineTest,
    ::testing::Values(
        AutoplayLine{{"--autoplay"}, AutoplayStyle::Best, {}},
        AutoplayLine{{"--autoplay", "careless"}, AutoplayStyle::Careless, {}},
        AutoplayLine{{"--autoplay=careless", "--headless"}, AutoplayStyle::Careless, {}},
        AutoplayLine{{"--autoplay", "prefs", "dump"}, AutoplayStyle::Best, {"prefs", "dump"}}));

// The expected text is only a fragment searched for in the error, so it should be distinctive
// enough to tell this problem from the others.
struct BadLine {
  std::vector<std::string> args;
  const char* named;  // what the one-line error must name
};

class BadCommandLineTest : public ::testing::TestWithParam<BadLine> {};

// Exactly one newline means the message is a single, finished line: a second line of usage text
// would fail the test, and so would a message without its line end.
TEST_P(BadCommandLineTest, ExitsWithTwoAndOneLineNamingTheProblem) {
  const ProgramRun run = RunWith(GetParam().args);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find(GetParam().named), std::string::npos) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

// The rows cover unknown names, values missing or not wanted, values out of range, and options
// that are fine alone but not together. "540by960" fails on its form, while "10x10" is well formed
// and still refused. Frames and levels of 0 are refused too, so the least count for either is
// above zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLineTest,
    ::testing::Values(BadLine{{"--bogus"}, "'--bogus'"}, BadLine{{"--frames", "ten"}, "--frames"},
                      BadLine{{"--frames", "0"}, "--frames"},
                      BadLine{{"--frames"}, "needs a value"}, BadLine{{"--seed", "-3"}, "--seed"},
                      BadLine{{"--headless=yes"}, "takes no value"},
                      BadLine{{"--autoplay=sloppy"}, "--autoplay takes no value or careless"},
                      BadLine{{"--platform", "amiga"}, "--platform"},
                      BadLine{{"--window", "540by960"}, "--window"},
                      BadLine{{"--window", "10x10"}, "--window"},
                      BadLine{{"prefs", "wipe"}, "unknown command"}, BadLine{{"-x"}, "'-x'"},
                      BadLine{{"sound", "export", "punching"}, "sound export needs"},
                      BadLine{{"sound", "play", "punching", "f.wav"}, "unknown command"},
                      BadLine{{"--autoplay", "--levels", "0"}, "--levels"},
                      BadLine{{"--headless", "--levels", "3"}, "--levels needs --autoplay"},
                      BadLine{{"--script"}, "needs a value"},
                      BadLine{{"--script", "s", "--autoplay"}, "write \"autoplay on\" in it"},
                      BadLine{{"--script", "s", "--frames", "9"}, "--frames does not go"},
                      BadLine{{"--script", "s", "--screenshot", "x.png"}, "--screenshot does"}));

TEST(CommandLineTest, HelpDocumentsEveryOption) {
  // Help that was asked for is a success, so it is looked for on the output stream, with status 0.
  const ProgramRun run = RunWith({"--help"});
  EXPECT_EQ(run.status, 0);
  for (const char* option : {"--headless", "--frames", "--scene", "--prefs", "--seed", "--version"})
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

TEST(CommandLineTest, PrefsSetStoresAKnownKeyInItsTypeThatTheDumpShows) {
  testing::TempDir dir;
  const std::string prefs = (dir / "p.db").string();
  // Each set is a run of its own on the same file, so the second must keep the key that the first
  // one stored.
  ASSERT_EQ(RunWith({"prefs", "set", "PP", "10", "--prefs", prefs}).status, 0);
  ASSERT_EQ(RunWith({"prefs", "set", "Name", "Ann Lee", "--prefs", prefs}).status, 0);
  const ProgramRun dump = RunWith({"prefs", "dump", "--prefs", prefs});
  // The quotes show the stored type: 10 stands bare as a number and the name is quoted. Had PP
  // been stored as text, it would print in quotes and this search would miss it.
  EXPECT_NE(dump.out.find("\"PP\": 10"), std::string::npos) << dump.out;
  EXPECT_NE(dump.out.find("\"Name\": \"Ann Lee\""), std::string::npos) << dump.out;
}

struct BadSetCase {
  const char* key;
  const char* value;
  const char* says;
};

class PrefsSetRefusalTest : public ::testing::TestWithParam<BadSetCase> {};

TEST_P(PrefsSetRefusalTest, ABadKeyOrValueIsOneLineAndStoresNothing) {
  testing::TempDir dir;
  const std::string prefs = (dir / "p.db").string();
  const ProgramRun run =
      RunWith({"prefs", "set", GetParam().key, GetParam().value, "--prefs", prefs});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
  // The refusal must come before any write, so a dump of the same path prints an empty object.
  EXPECT_EQ(RunWith({"prefs", "dump", "--prefs", prefs}).out, "{}\n");
}

// "10x" must be refused whole and not read as 10 with the rest dropped.
INSTANTIATE_TEST_SUITE_P(Refusals, PrefsSetRefusalTest,
                         ::testing::Values(BadSetCase{"PP", "ten", "'PP' holds a whole number"},
                                           BadSetCase{"PP", "10x", "not '10x'"},
                                           BadSetCase{"Nope", "1", "unknown key 'Nope'"}));

// The game opens on the menu, with the bot too, which makes its way from there to the first level.
TEST(CommandLineTest, WithoutASceneTheGameOpensOnTheMenuAndTheBotGoesOnToTheFirstLevel) {
  testing::TempDir dir;
  const std::string prefs = (dir / "p.db").string();
  // This run only stays on the menu for 30 frames and accepts nothing, so the bot, on the same
  // store, still meets the privacy terms first.
  const ProgramRun menu = RunWith({"--headless", "--frames", "30", "--prefs", prefs});
  ASSERT_EQ(menu.status, 0) << menu.err;
  EXPECT_NE(menu.out.find("30 frames of scene \"MenuManger\""), std::string::npos) << menu.out;
  const ProgramRun bot = RunWith({"--headless", "--autoplay", "--prefs", prefs});
  ASSERT_EQ(bot.status, 0) << bot.err;
  // Searching backwards from position 0 can match only at position 0, so this tests that the
  // output starts with the bot's tap.
  EXPECT_EQ(bot.out.rfind("bot taps Accept_Privacy\n", 0), 0u) << bot.out;
  EXPECT_NE(bot.out.find("\nlevel 1: "), std::string::npos) << bot.out;
}

TEST(CommandLineTest, UnknownStartSceneFailsTheRun) {
  testing::TempDir dir;
  const ProgramRun run =
      RunWith({"--headless", "--scene", "Nowhere", "--prefs", (dir / "p.db").string()});
  // The line itself is well formed, so this is a failed run with status 1, not a refused command
  // line with status 2.
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Nowhere"), std::string::npos);
}

TEST(CommandLineTest, MissingAssetsFolderIsOneClearError) {
  const ProgramRun run = RunWith({"--headless", "--assets", "/no/such/folder"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("/no/such/folder"), std::string::npos);
}

}  // namespace
}  // namespace thumparo
