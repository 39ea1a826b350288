// The main menu's picture of the character the player runs as: of `looks` (one a character, 0 to
// 8, as the shop numbers them) only the one "Index" stores is shown, from the first frame on, and
// a new choice in the shop shows by the next frame the view is up. A stored number outside the
// looks shows the first, as a level then dresses the runner as character 0.
#pragma once

#include <vector>

#include "platform/core/component.h"

namespace thumparo {

class ChosenCharacterView : public Component {
 public:
  std::vector<Ref<SceneObject>> looks;

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void Show();

  int shown = -1;
};

}  // namespace thumparo
