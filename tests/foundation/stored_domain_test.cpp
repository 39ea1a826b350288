// Stored values the game cannot use: each read holds them to the key's domain and says so once,
// the store keeps what it holds until the game writes the key, and counters saturate.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <string_view>
#include <variant>

#include "foundation/pref_keys.h"
#include "foundation/saved_data.h"
#include "platform/core/engine.h"
#include "platform/prefs/preferences_store.h"

namespace thumparo {
namespace {

// Five scenes: the menu, the start screen and levels "1" to "3".
EngineOptions ThreeLevels() {
  // The scene list sets the upper bounds of the level keys, so tests on those keys need this
  // engine. The load callbacks are empty because the tests only need the scenes to be counted.
  EngineOptions options;
  for (const char* name : {"MenuManger", "Start", "1", "2", "3"})
    options.scenes.push_back({name, [](Engine&) {}, {}});
  return options;
}

// Counts every warning, whatever its text, so a test also notices an extra line that it did not
// expect.
int Warnings(Engine& engine) {
  int count = 0;
  for (const LogLine& line : engine.GetLog().Lines()) count += line.level == LogLevel::Warning;
  return count;
}

// Puts a value in the store as it would stand in the file, a number or a text.
void Store(PreferencesStore& prefs, std::string_view key, const PrefValue& stored) {
  // The type held by the variant picks the setter, which lets a case store a text under an integer
  // key or a number under a text key. The raw setters are used so that the unusable value really
  // gets into the store.
  if (const int* number = std::get_if<int>(&stored))
    prefs.SetInt(key, *number);
  else
    prefs.SetString(key, std::get<std::string>(stored));
}

// One stored value under an integer key, the value a read must give, and the exact warning
// expected.
struct IntCase {
  const char* name;
  IntKey key;
  PrefValue stored;
  int read;
  const char* line;  // null: the value is used as it stands
};

class IntDomainTest : public ::testing::TestWithParam<IntCase> {};

// For HugeMultiplier, 1000000 is stored, both reads give 100 and one warning is logged. The entry
// in the store is still 1000000 afterwards, so a read corrects only what the caller sees.
TEST_P(IntDomainTest, AReadHoldsTheValueToItsDomainAndSaysSoOnce) {
  const IntCase& c = GetParam();
  Engine engine(ThreeLevels());
  PreferencesStore& prefs = engine.GetPrefs();
  Store(prefs, c.key.name, c.stored);
  EXPECT_EQ(Read(prefs, c.key), c.read);
  // The second read must give the same corrected value without a second warning; game code may
  // read a key many times.
  EXPECT_EQ(Read(prefs, c.key), c.read);
  if (c.line) {
    EXPECT_EQ(engine.GetLog().Count(c.line), 1) << "one line however often it is read";
  }
  // The total also covers usable values, which must log nothing, and shows that no differently
  // worded warning slipped in beside the expected one.
  EXPECT_EQ(Warnings(engine), c.line ? 1 : 0);
  // Reading changes nothing in the store.
  EXPECT_EQ(prefs.Entries().at(std::string(c.key.name)), c.stored);
}

// Bounds are inclusive: 100 for the kick power and INT_MAX for cash pass without a warning. Most
// numbers outside go to the nearest end, so -3 becomes 0 and 12 becomes 8, but a character index
// of 42 or a setting of 7 falls back to 0. A stored text gives the key's default instead, such as
// 2 for MultXPower. Control characters in it are escaped, which keeps the warning on one line.
INSTANTIATE_TEST_SUITE_P(
    Keys, IntDomainTest,
    ::testing::Values(
        IntCase{"HugeMultiplier", keys::kMultXPower, 1000000, 100,
                "Preferences: \"MultXPower\" holds 1000000, outside 0 to 100; using 100"},
        IntCase{"NegativeKick", keys::kKickPower, -3, 0,
                "Preferences: \"KickPower\" holds -3, outside 0 to 100; using 0"},
        IntCase{"TopKick", keys::kKickPower, 100, 100, nullptr},
        IntCase{"FreePrice", keys::kToUnlockMultXPower, -40, 10,
                "Preferences: \"ToUnlockMultXPower\" holds -40, outside 10 to 5010; using 10"},
        IntCase{"NegativeCash", keys::kTotalCash, -1000, 0,
                "Preferences: \"TotalCash\" holds -1000, outside 0 or more; using 0"},
        IntCase{"AllTheCash", keys::kTotalCash, INT_MAX, INT_MAX, nullptr},
        IntCase{"NegativeDiamonds", keys::kTotalDiamonds, INT_MIN, 0,
                "Preferences: \"TotalDiamonds\" holds -2147483648, outside 0 or more; using 0"},
        // A character that does not exist is the first one, not the last.
        IntCase{"NoSuchCharacter", keys::kCharacterIndex, 42, 0,
                "Preferences: \"Index\" holds 42, outside 0 to 8; using 0"},
        IntCase{"LastCharacter", keys::kCharacterIndex, 8, 8, nullptr},
        // "Level Number" n loads build index n + 1: with five scenes, level 3 is the last.
        IntCase{"LevelPastTheSet", keys::kLevelNumberSelected, 60, 3,
                "Preferences: \"Level Number\" holds 60, outside 0 to 3; using 3"},
        IntCase{"LastLevel", keys::kLevelNumberSelected, 3, 3, nullptr},
        IntCase{"AllUnlockedAndMore", keys::kLevelCompleted, 99, 4,
                "Preferences: \"Level Completed\" holds 99, outside 0 to 4; using 4"},
        IntCase{"ShownLevelZero", keys::kLevelNumber, 0, 1,
                "Preferences: \"LevelNumber\" holds 0, outside 1 or more; using 1"},
        IntCase{"ShownLevelPastTheSet", keys::kLevelNumber, 500, 500, nullptr},
        IntCase{"RotationPastItsEnd", keys::kPauseAds, 12, 8,
                "Preferences: \"Pause_ads\" holds 12, outside 0 to 8; using 8"},
        IntCase{"UnknownSetting", keys::kMusicOn, 7, 0,
                "Preferences: \"MusicOn\" holds 7, outside 0 to 2; using 0"},
        IntCase{"TextForANumber", keys::kMultXPower, std::string("lots"), 2,
                "Preferences: \"MultXPower\" holds the text \"lots\", not a whole number; "
                "using 2"},
        IntCase{"TextWithALineEnd", keys::kTotalCash, std::string("5\n\x1b[2J"), 0,
                "Preferences: \"TotalCash\" holds the text \"5\\n\\u001b[2J\", not a whole "
                "number; using 0"}),
    [](const auto& p) { return std::string(p.param.name); });

// The text counterpart of IntCase; a null line again means that no warning is expected.
struct TextCase {
  const char* name;
  StringKey key;
  PrefValue stored;
  const char* read;
  const char* line;
};

class TextDomainTest : public ::testing::TestWithParam<TextCase> {};

// Reads twice like the integer test, and compares the entry with its type, so a number under a
// text key must still be a number afterwards.
TEST_P(TextDomainTest, AReadHoldsTheTextToItsChoicesAndSaysSoOnce) {
  const TextCase& c = GetParam();
  Engine engine;
  PreferencesStore& prefs = engine.GetPrefs();
  Store(prefs, c.key.name, c.stored);
  EXPECT_EQ(Read(prefs, c.key), c.read);
  EXPECT_EQ(Read(prefs, c.key), c.read);
  if (c.line) {
    EXPECT_EQ(engine.GetLog().Count(c.line), 1);
  }
  EXPECT_EQ(Warnings(engine), c.line ? 1 : 0);
  EXPECT_EQ(prefs.Entries().at(std::string(c.key.name)), c.stored);
}

// Two fallbacks differ here. An unknown text such as "Loud" reads as "Off", while a value of the
// wrong type reads as the default, "On". The name key accepts free text, so "-Zed-" passes
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Keys, TextDomainTest,
    ::testing::Values(
        // The start screen has always counted any text but "On" as off.
        TextCase{
            "LoudSound", keys::kSoundState, std::string("Loud"), "Off",
            "Preferences: \"SoundState\" holds \"Loud\", not \"On\" or \"Off\"; using \"Off\""},
        TextCase{"Off", keys::kSoundState, std::string("Off"), "Off", nullptr},
        TextCase{"NumberForAText", keys::kHapticState, 3, "On",
                 "Preferences: \"HapticState\" holds the number 3, not a text; using \"On\""},
        TextCase{"AnyName", keys::kName, std::string("-Zed-"), "-Zed-", nullptr}),
    [](const auto& p) { return std::string(p.param.name); });

// Goes through SavedData's getters rather than the key constants, to show that they apply the same
// limits. The oversized number is cut to the maximum, the text gives the default 2, and each key
// logs its own warning.
TEST(StoredDomainTest, TheSavedDataAccessorReadsUnderItsFieldsWithTheTablesDomain) {
  Engine engine;
  auto& saved = engine.CreateObject("saved").AddComponent<SavedData>();
  engine.GetPrefs().SetInt("MultXPower", 1000000);
  engine.GetPrefs().SetString("KickPower", "strong");
  EXPECT_EQ(saved.GetMultXPower(), keys::kMaxPowerLevel);
  EXPECT_EQ(saved.GetKickPower(), 2);
  EXPECT_EQ(Warnings(engine), 2);
}

// A warning is held back only while the key stays unwritten. Here -5 logs the first, 30 is stored
// and read quietly, and -7 logs the second; without that reset, later damage would go unnoticed.
TEST(StoredDomainTest, AWrittenKeyIsReportedAgainWhenItIsBadAgain) {
  Engine engine;
  PreferencesStore& prefs = engine.GetPrefs();
  prefs.SetInt("TotalCash", -5);
  Read(prefs, keys::kTotalCash);
  Write(prefs, keys::kTotalCash, 30);
  EXPECT_EQ(Read(prefs, keys::kTotalCash), 30);
  prefs.SetInt("TotalCash", -7);
  Read(prefs, keys::kTotalCash);
  EXPECT_EQ(Warnings(engine), 2);
  EXPECT_TRUE(
      engine.GetLog().Contains("Preferences: \"TotalCash\" holds -7, outside 0 or more; using 0"));
}

// A stored start value, the amount added and the value expected both as the return value and in
// the store.
struct AddCase {
  const char* name;
  IntKey key;
  int stored;
  int delta;
  int result;
};

class CounterAddTest : public ::testing::TestWithParam<AddCase> {};

// Signed overflow is undefined in C++, so the limit has to be applied without first computing a
// sum past INT_MAX.
TEST_P(CounterAddTest, AnAdditionSaturatesAtTheEndsOfTheRange) {
  const AddCase& c = GetParam();
  Engine engine(ThreeLevels());
  PreferencesStore& prefs = engine.GetPrefs();
  // Stored with the raw setter, because some cases start outside the key's domain.
  prefs.SetInt(c.key.name, c.stored);
  EXPECT_EQ(Add(prefs, c.key, c.delta), c.result);
  EXPECT_EQ(prefs.GetInt(c.key.name), c.result);
}

// Each sum stops at its own key's limit. INT_MAX - 10 plus 50 stays at INT_MAX, while a level of
// INT_MAX plus 1 ends at 3, the last level of five scenes. The unlocked counter reaches one
// further, so 3 plus 1 gives 4. A negative amount within range is plain subtraction: 1200 - 1000
// is 200.
INSTANTIATE_TEST_SUITE_P(
    Counters, CounterAddTest,
    ::testing::Values(AddCase{"CashAtTheTop", keys::kTotalCash, INT_MAX - 10, 50, INT_MAX},
                      AddCase{"CashSpent", keys::kTotalCash, 1200, -1000, 200},
                      AddCase{"RateCounter", keys::kRateUs, INT_MAX, 1, INT_MAX},
                      AddCase{"Coins", keys::kCoin, INT_MAX - 1, 500, INT_MAX},
                      AddCase{"RotationEnds", keys::kLevelCompleteAds, 7, 1, 8},
                      AddCase{"MenuCounterPastItsEnd", keys::kLevelsCheckingMenu, 40, 1, 5},
                      AddCase{"LevelAtTheLast", keys::kLevelNumberSelected, 3, 1, 3},
                      AddCase{"LevelFromPastTheSet", keys::kLevelNumberSelected, INT_MAX, 1, 3},
                      AddCase{"Unlocked", keys::kLevelCompleted, 3, 1, 4}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace thumparo
