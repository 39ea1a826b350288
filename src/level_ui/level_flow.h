// The level flow: the dialogs around a run and the decisions between runs.
//
// Set-up (before the first frame): asks the advert facade for the secondary network and an
// interstitial; shows the rate dialog with time frozen when "RateUs_WUX" is 2, else the heads-up
// display; applies the "MusicOn" / "SoundOn" settings to the music and the click; writes
// "Level - <scene>". Every frame the three cash labels show "TotalCash".
//
// Completion pays the cash cycle 40, 50, 70, 100 ("TotalCash_count_WUX") at once and, 2 s of game
// time later, shows an advert of the rotation ("LC_ads") and the level-complete dialog; failure
// shows an interstitial at once and the level-failed dialog 0.5 s later. Pause shows an advert of
// its own rotation ("Pause_ads") and freezes time; the leaving buttons (next, retry, menu) show
// the loading overlay and load after 2 or 3 s of game time. Every 5th next press goes to the menu;
// from the scene "59" next goes to the scene "4".
//
// Once a leaving button has started its wait, IsLeaving() is true: the result panels' own buttons
// (bound after the flow's on the same press) then leave the scene change to the flow, so its wait,
// the menu every 5th advance and "59" -> "4" hold through the real buttons; LevelLeavingTo()
// names the level scene the next button's wait will load (empty for the menu or a retry), which
// the level-complete panel stores as the scene to resume. A completion or failure wait that ends
// while the flow is leaving shows no dialog and no advert under the loading overlay.
//
// Every button operation plays the click unless "SoundOn" is 1. All counters are preference keys,
// read and written at once. A missing scene reference is one error line and ends the operation.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace thumparo {

class AudioSource;
class Text;
struct IntKey;

class Game_Manager_ZOR : public Component {
 public:
  static inline Ref<Game_Manager_ZOR> instance;
  static void DeclareOperations(Operations<Game_Manager_ZOR>& ops);

  Ref<SceneObject> Level_Complete_dilogue;
  Ref<SceneObject> Level_Fail_dilogue;
  Ref<SceneObject> Level_Pause_dilogue;
  Ref<SceneObject> Rate_Us_dilogue;
  Ref<SceneObject> GamePlay_dilogue;
  Ref<SceneObject> GamePlay_Menu_dilogue;
  Ref<SceneObject> Loading_GamePlay_dilogue;
  Ref<Text> RandomCash_text;
  Ref<Text> Total_Cash_Txt_Complete;
  Ref<Text> Total_Cash_Txt_fail;
  Ref<Text> TotalCash_GamePLay;
  Ref<Text> current_Levl_Text;
  int Cash_ZORVIK = 0;
  int TotalCash_Variable = 0;
  Ref<AudioSource> Click_sounds;
  Ref<AudioSource> Bg_Sounds;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  void Tap_Play_btn();
  void Puase_dialogue_On();
  void Puase_dialogue_oFF();
  void Level_Complete();
  void Level_Faile();
  void Next_Level_btn();
  void Retry_btn();
  void Retry_gameplay_btn();
  void Back_MainMenu_Btn();
  void RateusButton();
  void Thanks_Button();
  void Later_Button();
  void RateUs_Button_Simple();
  void MOreGames_Button();
  void pp_Btn_btn();

  bool IsLeaving() const { return leaving; }
  const std::string& LevelLeavingTo() const { return leavingToLevel; }

  Sequence L_C_Wait();
  Sequence L_F_Wait();
  Sequence Next_Wait();
  Sequence Next_Wait2();
  Sequence Menu_Wait();
  Sequence Retry_Wait();

 private:
  void Click();
  // Advances a rotation counter and shows the advert its new value picks; returns the value.
  int AdvertRotation(const IntKey& counter);
  void SetTimeScale(float scale);
  void CloseRateDialog(int counter);
  void OpenLink(const std::string& url);
  void Leave(Sequence wait);

  bool leaving = false;
  std::string leavingToLevel;
};

// True while the level flow has started its way out of the level.
inline bool FlowIsLeaving() {
  return Game_Manager_ZOR::instance && Game_Manager_ZOR::instance->IsLeaving();
}

// The level scene the level flow is on its way to; empty when it is going nowhere or not to a
// level.
inline std::string FlowLevelLeavingTo() {
  return Game_Manager_ZOR::instance ? Game_Manager_ZOR::instance->LevelLeavingTo() : std::string();
}

}  // namespace thumparo
