// Every preference key of the game, with its type, its read default and the values the game can
// use, in one place. Game code names keys only through these constants (SavedData's key fields
// start from them too), so no key string is written twice; only comments and the debug log lines
// that quote a key ("RateUs_WUX = 2") spell a name out.
//
// Reads hold a stored value to its key's domain: an amount outside its range reads as the nearest
// bound, a choice outside its range or a value of the other type as the default, a text outside
// its choices as the key's `otherwise`. The first
// such read says so in one log line (key, stored value, value used); the stored value stays as it
// is until the game writes the key for its own reasons. Add() is the counters' read-add-write: it
// saturates at the range's ends, so no counter wraps around.
#pragma once

#include <climits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace thumparo {

class PreferencesStore;

// The whole numbers a key may hold. A level counter's top is counted from the scene list, which
// only a running game knows: with `scenesAbove` set, the top is the number of scenes plus `max`
// (the level selection loads the scene at build index "Level Number" + 1). A key whose numbers
// name choices (a character, a setting) reads a number outside as its default, not the nearest.
struct IntRange {
  int min = INT_MIN;
  int max = INT_MAX;
  bool scenesAbove = false;
  bool choice = false;
};

struct IntKey {
  std::string_view name;
  int fallback;
  IntRange range = {};
};

// An empty list of choices takes any text.
struct StringKey {
  std::string_view name;
  std::string_view fallback;
  std::span<const std::string_view> choices = {};
  std::string_view otherwise = {};  // what another text reads as
};

namespace keys {
// Power levels: the ladder has five steps per multiplier level, each a scene object, and the
// price rises 50 diamonds a level; past this the ladder no longer fits a level's time and memory.
inline constexpr int kMaxPowerLevel = 100;
inline constexpr int kFirstPowerPrice = 10;
inline constexpr int kPowerPriceRise = 50;
inline constexpr int kTopPowerPrice = kFirstPowerPrice + (kPowerPriceRise * kMaxPowerLevel);
inline constexpr IntRange kPowerPrices{kFirstPowerPrice, kTopPowerPrice};
inline constexpr IntRange kNonNegative{0, INT_MAX};
inline constexpr int kCharacterCount = 9;

// Level progress and power-ups.
inline constexpr IntKey kTotalDiamonds{"TotalDiamonds", 0, kNonNegative};
inline constexpr IntKey kKickPower{"KickPower", 2, {0, kMaxPowerLevel}};    // a ladder step's index
inline constexpr IntKey kMultXPower{"MultXPower", 2, {0, kMaxPowerLevel}};  // 0: no ladder
inline constexpr IntKey kToUnlockKickPower{"ToUnlockKickPower", 10, kPowerPrices};
inline constexpr IntKey kToUnlockMultXPower{"ToUnlockMultXPower", 10, kPowerPrices};
// Counts the levels played, on past the end of the set where the next level wraps around.
inline constexpr IntKey kLevelNumber{"LevelNumber", 1, {1, INT_MAX}};
inline constexpr StringKey kSavedScene{"SavedScene", "1"};
// Start screen settings.
inline constexpr std::string_view kOnOff[] = {"On", "Off"};
// The start screen counts every text but "On" as off.
inline constexpr StringKey kSoundState{"SoundState", "On", kOnOff, "Off"};
inline constexpr StringKey kHapticState{"HapticState", "On", kOnOff, "Off"};
// Level selection (a separate counter from "LevelNumber"): the level chosen loads the scene at
// build index "Level Number" + 1; "Level Completed" is one more than the levels unlocked.
inline constexpr IntKey kLevelNumberSelected{"Level Number", 0, {0, -2, true}};
inline constexpr IntKey kLevelCompleted{"Level Completed", 0, {0, -1, true}};
// Level flow: the cash cycle resets at 4, the menu counter at 5, the advert rotations at 8.
inline constexpr IntKey kTotalCash{"TotalCash", 0, kNonNegative};
inline constexpr IntKey kTotalCashCount{"TotalCash_count_WUX", 0, {0, 4}};
inline constexpr IntKey kRateUs{"RateUs_WUX", 0, kNonNegative};
inline constexpr IntKey kLevelsCheckingMenu{"LevelsChecking_Menu_WUX", 0, {0, 5}};
inline constexpr IntKey kLevelCompleteAds{"LC_ads", 0, {0, 8}};
inline constexpr IntKey kPauseAds{"Pause_ads", 0, {0, 8}};
// Menu settings: 2 on, 1 off, 0 never set.
inline constexpr IntKey kSoundOn{"SoundOn", 0, {0, 2, false, true}};
inline constexpr IntKey kMusicOn{"MusicOn", 0, {0, 2, false, true}};
inline constexpr IntKey kPrivacyAccepted{"PP", 0, {0, 10, false, true}};  // 10 once accepted
inline constexpr StringKey kName{"Name", ""};
// Our own setting: crowds wear a shape beside their colour. 1 on; 0, or never set, off.
inline constexpr IntKey kColourShapes{"ColourShapes", 0, {0, 1, false, true}};
// Character shop.
inline constexpr IntKey kCharacterIndex{"Index", 0, {0, kCharacterCount - 1, false, true}};
inline constexpr IntKey kCharacterIndexSeed{"Character_Index", 0};
inline constexpr IntKey kCharacterBuy{"Character_Buy", 0};
// Adverts.
inline constexpr IntKey kCoin{"COIN", 0, kNonNegative};
}  // namespace keys

// "Disable_CH_" followed by the digit k: ownership of character k (0..8).
std::string CharacterOwnershipKey(int character);

int Read(const PreferencesStore& prefs, const IntKey& key);
std::string Read(const PreferencesStore& prefs, const StringKey& key);
void Write(PreferencesStore& prefs, const IntKey& key, int value);
void Write(PreferencesStore& prefs, const StringKey& key, std::string value);
// Stores the read value plus `delta`, held to the key's range; returns what it stored.
int Add(PreferencesStore& prefs, const IntKey& key, int delta);
// `value` held to the key's domain, as a read holds it.
int Within(const IntKey& key, int value);

// The whole table, for documentation, dumps, first-run checks and `prefs set`.
struct KeyInfo {
  std::string name;
  bool isString;
  int intDefault;
  std::string stringDefault;
  IntRange range;
  std::span<const std::string_view> choices;
  std::string_view otherwise;
};
const std::vector<KeyInfo>& KeyTable();
const KeyInfo* FindKeyInfo(std::string_view name);

// The top of a range for a scene list of `sceneCount` scenes (a range counted from the scenes
// with none known has no top).
int RangeTop(const IntRange& range, std::optional<int> sceneCount);
// Empty when `value` suits the key; otherwise why not ("1 to 100", "\"On\" or \"Off\"").
std::string OutsideDomain(const KeyInfo& key, int value, std::optional<int> sceneCount);
std::string OutsideDomain(const KeyInfo& key, std::string_view value);

}  // namespace thumparo
