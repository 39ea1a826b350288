// The saved-progress accessor: typed reads and writes of nine preference keys, each with its
// default. The key names are public fields, because some callers write the store directly under
// them. Every read and write goes straight to the store; nothing is cached.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace thumparo {

class SavedData : public Component {
 public:
  static inline Ref<SavedData> instance;

  std::string kickPower = "KickPower";
  std::string multXPower = "MultXPower";
  std::string totalDimaonds = "TotalDiamonds";
  std::string toUnlockKickPower = "ToUnlockKickPower";
  std::string toUnlockMultXPower = "ToUnlockMultXPower";
  std::string levelNumber = "LevelNumber";
  std::string savedScene = "SavedScene";
  std::string audioState = "SoundState";
  std::string hepaticState = "HapticState";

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
