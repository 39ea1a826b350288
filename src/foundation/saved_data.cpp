/*
 * Reads and writes the saved progress under key names that can change at run time. A getter joins
 * the name its field holds at that moment to the fallback and limits of the matching table entry
 * and passes the result to Read; a setter hands the same field's name straight to the store.
 * Changing a field therefore moves later reads and writes together.
 */
#include "foundation/saved_data.h"

#include "foundation/pref_keys.h"
#include "platform/prefs/preferences_store.h"

namespace thumparo {

namespace {

// A key under the name a field holds, with the table's default and domain.
IntKey Named(const std::string& name, const IntKey& key) {
  // Only the name comes from the field, so a renamed key still has the table's fallback and range.
  return {name, key.fallback, key.range};
}
StringKey Named(const std::string& name, const StringKey& key) {
  return {name, key.fallback, key.choices, key.otherwise};
}

}  // namespace

void SavedData::OnCreate() {
  // The component created last replaces an earlier one here.
  instance = this;
}

int SavedData::GetTotalDiamonds() const {
  return Read(GetPrefs(), Named(totalDimaonds, keys::kTotalDiamonds));
}
void SavedData::SetTotalDiamonds(int val) {
  // The value is handed over as given; the key's range plays no part in this call.
  GetPrefs().SetInt(totalDimaonds, val);
}

int SavedData::GetLevelNumber() const {
  return Read(GetPrefs(), Named(levelNumber, keys::kLevelNumber));
}
void SavedData::SetLevelNumber(int val) {
  GetPrefs().SetInt(levelNumber, val);
}

std::string SavedData::GetSavedScene() const {
  return Read(GetPrefs(), Named(savedScene, keys::kSavedScene));
}
void SavedData::SetSavedScene(std::string val) {
  GetPrefs().SetString(savedScene, std::move(val));
}

int SavedData::GetKickPower() const {
  return Read(GetPrefs(), Named(kickPower, keys::kKickPower));
}
void SavedData::SetKickPower(int val) {
  GetPrefs().SetInt(kickPower, val);
}

int SavedData::GetMultXPower() const {
  return Read(GetPrefs(), Named(multXPower, keys::kMultXPower));
}
void SavedData::SetMultXPower(int val) {
  GetPrefs().SetInt(multXPower, val);
}

int SavedData::GetToUnlockKickPower() const {
  return Read(GetPrefs(), Named(toUnlockKickPower, keys::kToUnlockKickPower));
}
void SavedData::SetToUnlockKickPower(int val) {
  GetPrefs().SetInt(toUnlockKickPower, val);
}

int SavedData::GetToUnlockMultXPower() const {
  return Read(GetPrefs(), Named(toUnlockMultXPower, keys::kToUnlockMultXPower));
}
void SavedData::SetToUnlockMultXPower(int val) {
  GetPrefs().SetInt(toUnlockMultXPower, val);
}

std::string SavedData::GetSoundState() const {
  return Read(GetPrefs(), Named(audioState, keys::kSoundState));
}
void SavedData::SetSoundState(std::string state) {
  GetPrefs().SetString(audioState, std::move(state));
}

std::string SavedData::GetHepaticState() const {
  // SoundHapticManager::Buzz reads keys::kHapticState directly, so another name in this field
  // would part this setting from the buzzes.
  return Read(GetPrefs(), Named(hepaticState, keys::kHapticState));
}
void SavedData::SetHepaticState(std::string state) {
  GetPrefs().SetString(hepaticState, std::move(state));
}

}  // namespace thumparo
