/*
 * Passes typed key constants on to the preferences store, so each read carries the default
 * declared beside its name and callers never repeat either. The same constants are also listed as
 * rows by KeyTable, which reads nothing from the store.
 */
#include "foundation/pref_keys.h"

#include "platform/prefs/preferences_store.h"

namespace thumparo {

std::string CharacterOwnershipKey(int character) {
  return "Disable_CH_" + std::to_string(character);
}

int Read(const PreferencesStore& prefs, const IntKey& key) {
  return prefs.GetInt(key.name, key.fallback);
}

std::string Read(const PreferencesStore& prefs, const StringKey& key) {
  return prefs.GetString(key.name, std::string(key.fallback));
}

void Write(PreferencesStore& prefs, const IntKey& key, int value) {
  prefs.SetInt(key.name, value);
}

void Write(PreferencesStore& prefs, const StringKey& key, std::string value) {
  prefs.SetString(key.name, std::move(value));
}

// The lambda runs on the first call only, and later calls return the same table. A constant added
// to the header shows up here only once it gets its own line below.
const std::vector<KeyInfo>& KeyTable() {
  static const std::vector<KeyInfo> table = [] {
    std::vector<KeyInfo> rows;
    auto add = [&](const IntKey& key) {
      rows.push_back({std::string(key.name), false, key.fallback, ""});
    };
    auto addText = [&](const StringKey& key) {
      rows.push_back({std::string(key.name), true, 0, std::string(key.fallback)});
    };
    using namespace keys;
    add(kTotalDiamonds);
    add(kKickPower);
    add(kMultXPower);
    add(kToUnlockKickPower);
    add(kToUnlockMultXPower);
    add(kLevelNumber);
    addText(kSavedScene);
    addText(kSoundState);
    addText(kHapticState);
    add(kLevelNumberSelected);
    add(kLevelCompleted);
    add(kTotalCash);
    add(kTotalCashCount);
    add(kRateUs);
    add(kLevelsCheckingMenu);
    add(kLevelCompleteAds);
    add(kPauseAds);
    add(kSoundOn);
    add(kMusicOn);
    add(kPrivacyAccepted);
    addText(kName);
    add(kCharacterIndex);
    add(kCharacterIndexSeed);
    add(kCharacterBuy);
    // These names are built rather than declared: k from 0 to 8 gives "Disable_CH_0" to
    // "Disable_CH_8", each with default 0.
    for (int k = 0; k < kCharacterCount; ++k)
      rows.push_back({CharacterOwnershipKey(k), false, 0, ""});
    add(kCoin);
    return rows;
  }();
  return table;
}

}  // namespace thumparo
