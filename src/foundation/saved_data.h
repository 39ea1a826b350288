// The saved-progress accessor: typed reads and writes of nine preference keys, each with its
// default. The key names are public fields, because some callers write the store directly under
// them; they start as the key table's names (pref_keys.h). Every read and write goes straight to
// the store; nothing is cached.
#pragma once

#include <string>

#include "foundation/pref_keys.h"
#include "platform/core/component.h"

namespace thumparo {

class SavedData : public Component {
 public:
  static inline Ref<SavedData> instance;

  std::string kickPower{keys::kKickPower.name};
  std::string multXPower{keys::kMultXPower.name};
  std::string totalDimaonds{keys::kTotalDiamonds.name};
  std::string toUnlockKickPower{keys::kToUnlockKickPower.name};
  std::string toUnlockMultXPower{keys::kToUnlockMultXPower.name};
  std::string levelNumber{keys::kLevelNumber.name};
  std::string savedScene{keys::kSavedScene.name};
  std::string audioState{keys::kSoundState.name};
  std::string hepaticState{keys::kHapticState.name};

  void OnCreate() override;

  int GetTotalDiamonds() const;
  void SetTotalDiamonds(int val);
  int GetLevelNumber() const;
  void SetLevelNumber(int val);
  std::string GetSavedScene() const;
  void SetSavedScene(std::string val);
  int GetKickPower() const;
  void SetKickPower(int val);
  int GetMultXPower() const;
  void SetMultXPower(int val);
  int GetToUnlockKickPower() const;
  void SetToUnlockKickPower(int val);
  int GetToUnlockMultXPower() const;
  void SetToUnlockMultXPower(int val);
  std::string GetSoundState() const;
  void SetSoundState(std::string state);
  std::string GetHepaticState() const;
  void SetHepaticState(std::string state);
};

}  // namespace thumparo
