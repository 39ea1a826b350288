// The level selection on the menu's level panel: seeds the two level counters on first use, hides
// the lock overlays of the unlocked levels each time the panel shows, and loads a chosen level.
//
// On creation "Level Number" becomes 1 and "Level Completed" 2 where they read 0. When enabled,
// overlay i (covering level i + 1) is hidden for every i below "Level Completed" - 1, up to the
// last overlay; no overlay is ever shown again here. SelectLevels(v) asks for an interstitial,
// stores "Level Number" = v, shows the loading panel and, after 2 s of real time, loads the scene
// at build index "Level Number" + 1 as stored then. The wait belongs to no component: it loads
// even if the menu is gone by then, and two taps load twice. SelectLevels does not check that the
// level is unlocked: its overlay must block the button.
//
// Without an advert facade the selection still works, with no interstitial.
#pragma once

#include <vector>

#include "platform/core/component.h"

namespace thumparo {

class Button;

class LevelManager : public Component {
 public:
  static inline Ref<LevelManager> instance;
  static void DeclareOperations(Operations<LevelManager>& ops);

  std::vector<Ref<Button>> Levels;
  std::vector<Ref<SceneObject>> Unlock_Levels;
  Ref<SceneObject> Loadings;

  void OnCreate() override;
  void OnEnable() override;
  void OnFirstFrame() override;

  void SelectLevels(int level_Value);
};

}  // namespace thumparo
