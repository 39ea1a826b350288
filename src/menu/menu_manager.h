// The menu scene's panels: privacy acceptance on first launch, the loading panel, the main panel
// and the panels behind it (mode choice, level selection, character shop, settings, exit
// confirmation), the sound and music toggles, three links and the generic back buttons.
//
// Set-up (before the first frame): asks the advert facade to start the networks and for a banner,
// then shows the privacy panel when "PP" is 0 and stops there; otherwise it shows the loading
// panel, which gives way to the main panel after 4 s of real time (LoadingWait). Accept_Privacy
// takes the same road and stores "PP" = 10. Play_Btn_car shows the second loading panel and, 2 s
// later, the level selection (Menuwait). The waits count real time, are never cancelled (two
// presses start two waits), and act only on panels still alive when they end.
//
// "Click" plays the click source from its start. Every operation a button runs clicks except
// ExitNO_Btn, BackLevel_Mode, BackMode_Menu, BackShop_Menu and the four toggles; Play_Btn,
// Setting_Btn and True_Back_Ads ask for an interstitial first. The sound toggle stores "SoundOn"
// and mutes only the click source, the music toggle "MusicOn" and only the music; on start the
// menu applies both stored settings (1 mutes, 2 unmutes, never stored leaves the source as it
// is), so the settings rows, which start as stored, tell what plays. ExitYes_Btn clicks and, once
// the click has sounded, asks the platform to close the game, which writes the preferences first.
//
// Without an advert facade the menu still works: the adverts are skipped, with one warning line at
// set-up. A missing panel or source is one error line and ends that operation.
#pragma once

#include "platform/core/component.h"

namespace thumparo {

class AudioSource;

class MenuManager : public Component {
 public:
  static inline Ref<MenuManager> instance;
  static void DeclareOperations(Operations<MenuManager>& ops);

  Ref<SceneObject> MainMenu_Pannel;
  Ref<SceneObject> Sett_panel;
  Ref<SceneObject> Lvl_Select_Pannel;
  Ref<SceneObject> Car_Selec_Pannel;
  Ref<SceneObject> Loading_pnl;
  Ref<SceneObject> Loading_pnl2;
  Ref<SceneObject> Exit_Pan;
  Ref<SceneObject> Mode_Pan;
  Ref<SceneObject> Shop_Pan;
  Ref<SceneObject> Privacy_Pan;
  Ref<AudioSource> sound_A_Source;
  Ref<AudioSource> Music_A_Source;
  Ref<SceneObject> Sound_OFFBtn;
  Ref<SceneObject> Sound_ONBtn;
  Ref<SceneObject> Music_ONBtn;
  Ref<SceneObject> Music_OFFBtn;

  void OnCreate() override;
  void OnFirstFrame() override;

  void Play_Btn();
  void Mode_Levels();
  void Shop_Btn();
  void Setting_Btn();
  void Play_Btn_car();
  void ExitButton();
  void ExitYes_Btn();
  void ExitNO_Btn();
  void pp_Btn();
  void RateUs_Btn();
  void MOreGames_Btn();
  void True_Back(Ref<SceneObject> For_back);
  void True_Back_Ads(Ref<SceneObject> For_back);
  void False_Back(Ref<SceneObject> For_back);
  void BackLevel_Mode();
  void BackMode_Menu();
  void BackShop_Menu();
  void Sound_On();
  void Sound_OFF();
  void Music_On();
  void Music_OFF();
  void Accept_Privacy();

  // Declared for the scene to start by name; no operation starts them.
  Sequence wait_Menu_MODE();
  Sequence wait_Menu_Shop();
  Sequence wait_Menu_Character_S();

 private:
  void Click();
  void ApplyStoredSettings();
  void Interstitial();
  void OpenLink(const std::string& url);
  void LoadingWait();
  void Menuwait();
};

}  // namespace thumparo
