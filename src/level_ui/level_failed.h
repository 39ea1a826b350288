// The level-failed panel. It comes alive when the dialog that holds it is first shown: a random
// smiley, the level-fail sound and its entrance (banner, smiley, retry button into place), once.
// Retry() loads the active scene again by its name.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/render/sprite.h"

namespace thumparo {

class Button;
class Image;

class LevelFailed : public Component {
 public:
  static inline Ref<LevelFailed> instance;
  static void DeclareOperations(Operations<LevelFailed>& ops);

  Ref<Image> simlyImg;
  Ref<Image> youloose;
  Ref<Button> retry;
  std::vector<SpriteRef> smilies;  // at least one

  void OnCreate() override;

  void Retry();
  Sequence StartingAnimations();
};

}  // namespace thumparo
