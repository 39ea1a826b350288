/*
 * Gives saved progress and settings as getter and setter pairs that go straight to the preferences
 * store. No value is cached here, so a getter returns what the store holds at that moment. The key
 * name comes from a member of the component and the default from the constants in pref_keys.h, so
 * the two must be kept in step. Setters store what they are given, without a range check.
 */
#include "foundation/saved_data.h"

#include "foundation/pref_keys.h"
#include "platform/prefs/preferences_store.h"

namespace thumparo {

void SavedData::OnCreate() {
  instance = this;
}

int SavedData::GetTotalDiamonds() const {
  return GetPrefs().GetInt(totalDimaonds, keys::kTotalDiamonds.fallback);
}
void SavedData::SetTotalDiamonds(int val) {
  GetPrefs().SetInt(totalDimaonds, val);
}

// With nothing stored yet this returns 1, so level numbers count from 1.
int SavedData::GetLevelNumber() const {
  return GetPrefs().GetInt(levelNumber, keys::kLevelNumber.fallback);
}
void SavedData::SetLevelNumber(int val) {
  GetPrefs().SetInt(levelNumber, val);
}

// The scene is kept as text, "1" by default, not as an integer.
std::string SavedData::GetSavedScene() const {
  return GetPrefs().GetString(savedScene, std::string(keys::kSavedScene.fallback));
}
void SavedData::SetSavedScene(std::string val) {
  GetPrefs().SetString(savedScene, std::move(val));
}

int SavedData::GetKickPower() const {
  return GetPrefs().GetInt(kickPower, keys::kKickPower.fallback);
}
void SavedData::SetKickPower(int val) {
  GetPrefs().SetInt(kickPower, val);
}

int SavedData::GetMultXPower() const {
  return GetPrefs().GetInt(multXPower, keys::kMultXPower.fallback);
}
void SavedData::SetMultXPower(int val) {
  GetPrefs().SetInt(multXPower, val);
}

int SavedData::GetToUnlockKickPower() const {
  return GetPrefs().GetInt(toUnlockKickPower, keys::kToUnlockKickPower.fallback);
}
void SavedData::SetToUnlockKickPower(int val) {
  GetPrefs().SetInt(toUnlockKickPower, val);
}

int SavedData::GetToUnlockMultXPower() const {
  return GetPrefs().GetInt(toUnlockMultXPower, keys::kToUnlockMultXPower.fallback);
}
void SavedData::SetToUnlockMultXPower(int val) {
  GetPrefs().SetInt(toUnlockMultXPower, val);
}

// The state is a word rather than a flag, and reads "On" until something is stored.
std::string SavedData::GetSoundState() const {
  return GetPrefs().GetString(audioState, std::string(keys::kSoundState.fallback));
}
void SavedData::SetSoundState(std::string state) {
  GetPrefs().SetString(audioState, std::move(state));
}

std::string SavedData::GetHepaticState() const {
  return GetPrefs().GetString(hepaticState, std::string(keys::kHapticState.fallback));
}
void SavedData::SetHepaticState(std::string state) {
  GetPrefs().SetString(hepaticState, std::move(state));
}

}  // namespace thumparo
