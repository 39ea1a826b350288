// "Perfect!" on the heads-up display when a level is won at full size: the player beat the boss
// while as large as it can grow. The end of the fight (InGame::ReachedTheEnd) reports the win
// through `instance`; a win at any smaller size, a lost level and a level without a banner show
// nothing. The banner pops in, in the place of the fight's title, which it hides, and stays until
// the display gives way to the result panel.
#pragma once

#include "platform/core/component.h"

namespace thumparo {

class Text;

class PerfectBanner final : public Component {
 public:
  static inline Ref<PerfectBanner> instance;

  Ref<Text> perfectTxt;
  Ref<SceneObject> fightTitle;  // optional

  void OnCreate() override;
  void LevelWon();
};

}  // namespace thumparo
