// Every preference key of the game, with its type and read default, in one place. Game code
// names keys only through these constants, so no key string is written twice.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace thumparo {

class PreferencesStore;

struct IntKey {
  std::string_view name;
  int fallback;
};

struct StringKey {
  std::string_view name;
  std::string_view fallback;
};

namespace keys {
// Level progress and power-ups.
inline constexpr IntKey kTotalDiamonds{"TotalDiamonds", 0};
inline constexpr IntKey kKickPower{"KickPower", 2};
inline constexpr IntKey kMultXPower{"MultXPower", 2};
inline constexpr IntKey kToUnlockKickPower{"ToUnlockKickPower", 10};
inline constexpr IntKey kToUnlockMultXPower{"ToUnlockMultXPower", 10};
inline constexpr IntKey kLevelNumber{"LevelNumber", 1};
inline constexpr StringKey kSavedScene{"SavedScene", "1"};
// Start screen settings.
inline constexpr StringKey kSoundState{"SoundState", "On"};
inline constexpr StringKey kHapticState{"HapticState", "On"};
// Level selection (a separate counter from "LevelNumber").
inline constexpr IntKey kLevelNumberSelected{"Level Number", 0};
inline constexpr IntKey kLevelCompleted{"Level Completed", 0};
// Level flow.
inline constexpr IntKey kTotalCash{"TotalCash", 0};
inline constexpr IntKey kTotalCashCount{"TotalCash_count_WUX", 0};
inline constexpr IntKey kRateUs{"RateUs_WUX", 0};
inline constexpr IntKey kLevelsCheckingMenu{"LevelsChecking_Menu_WUX", 0};
inline constexpr IntKey kLevelCompleteAds{"LC_ads", 0};
inline constexpr IntKey kPauseAds{"Pause_ads", 0};
// Menu settings: 2 on, 1 off, 0 never set.
inline constexpr IntKey kSoundOn{"SoundOn", 0};
inline constexpr IntKey kMusicOn{"MusicOn", 0};
inline constexpr IntKey kPrivacyAccepted{"PP", 0};
inline constexpr StringKey kName{"Name", ""};
// Character shop.
inline constexpr IntKey kCharacterIndex{"Index", 0};
inline constexpr IntKey kCharacterIndexSeed{"Character_Index", 0};
inline constexpr IntKey kCharacterBuy{"Character_Buy", 0};
inline constexpr int kCharacterCount = 9;
// Adverts.
inline constexpr IntKey kCoin{"COIN", 0};
}  // namespace keys

// "Disable_CH_" followed by the digit k: ownership of character k (0..8).
std::string CharacterOwnershipKey(int character);

int Read(const PreferencesStore& prefs, const IntKey& key);
std::string Read(const PreferencesStore& prefs, const StringKey& key);
void Write(PreferencesStore& prefs, const IntKey& key, int value);
void Write(PreferencesStore& prefs, const StringKey& key, std::string value);

// The whole table, for documentation, dumps and first-run checks.
struct KeyInfo {
  std::string name;
  bool isString;
  int intDefault;
  std::string stringDefault;
};
const std::vector<KeyInfo>& KeyTable();

}  // namespace thumparo
