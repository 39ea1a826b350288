// The bot's side of the menus (--autoplay): a component kept across loads that, after each frame's
// work on the menu or the start screen, finds its way to the next level the way a player would,
// tapping the buttons where they show on the screen. It does nothing while a level runs (the level
// bots play it) or while a full-screen advert is up (BotFlow closes it).
//
// On the menu it accepts the privacy terms and goes on from the main panel (Play_Btn) to the level
// the flow would play next, "Level Number": while the level selection has a button for it and
// the button is unlocked (below "Level Completed"), through the mode panel's Mode_Levels and the
// level's button there (SelectLevels:n, which loads build index n + 1); else (a locked level, or
// one past the last level of the set, where the flow plays on) through the mode panel's continue
// button (LoadScene:Start) and the start screen's Play, which loads the saved level
// ("SavedScene"). With
// "TotalCash" over 1000 and a character still locked it goes through the shop first (Shop_Btn),
// buys the lowest locked character (Buy:k), selects it (Select_Char:k) and leaves for the level
// selection (Play_Btn_car), going back to the mode panel (BackLevel_Mode) when the level is locked
// there. On the start screen it taps Play.
//
// It taps only a button that is active, interactable and the first to take a tap at its centre,
// once it has stood there for a moment (counting real time), tries again if the tap did not take,
// and prints "bot taps <name>" for each tap.
#pragma once

#include <ostream>
#include <string>

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace thumparo {

class PreferencesStore;

class BotMenu : public Component {
 public:
  explicit BotMenu(std::ostream& out) : out_(&out) {}

  void OnLateFrame() override;

 private:
  // Taps the button `name` once it has been reachable for a moment; false while it is not.
  bool TapWhenReady(const std::string& name);

  std::ostream* out_;
  Ref<SceneObject> waitingFor_;
  double seenAt_ = 0;
  bool releaseNext_ = false;
  Vec2 pointer_{0, 0};
  int buying_ = -1;     // the character whose Buy button was tapped, until it is owned
  int selecting_ = -1;  // the character just bought, until it is the selected one
};

// The characters the store says the player owns, character 0 included.
int CharactersOwned(const PreferencesStore& prefs);

}  // namespace thumparo
