// The level-complete panel. It comes alive when the dialog that holds it is first shown: it
// shows a random smiley, plays the level-complete sound and runs its entrance (banner, smiley,
// next button into place), once, and names the ladder step the beaten boss was sent to
// ("Boss landed on X1.4"; a display, as the ladder is: nothing is multiplied by it; without a
// ladder the line is hidden). Next() gives 10 diamonds, advances "LevelNumber", stores the next
// scene's name under "SavedScene" and loads it.
//
// The next scene is the one named one more than the active scene's number. When that name is not
// in the scene list (past the last level, a gap, or an active scene whose name is no number, which
// counts as 0), a random level scene of the list is taken instead, so "SavedScene" always names a
// scene the start screen can load. When the flow's own next button is under way, the level
// scene it goes to is stored instead (the scene "4" after the last level). A list without level
// scenes leaves the name as it is, and the load is the scene list's one error line.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/sprite.h"

namespace thumparo {

class Button;
class Image;
class Text;

class LevelCompleted : public Component {
 public:
  static inline Ref<LevelCompleted> instance;
  static void DeclareOperations(Operations<LevelCompleted>& ops);

  Ref<Image> simlyImg;
  Ref<Image> youwin;
  Ref<Button> nextBtn;
  Ref<Text> ladderStepTxt;
  std::vector<SpriteRef> smilies;  // at least one
  int scenename = 0;

  void OnCreate() override;
  void OnFirstFrame() override;

  void Next();
  Sequence StartingAnimations();

 private:
  int LevelSceneAfter(int number);
  void ShowLadderStep();
};

// The number a level scene's name stands for, or nothing for a name that is not a plain decimal
// number ("MenuManger", "", "+3", "07b").
std::optional<int> LevelNumberOf(std::string_view sceneName);

}  // namespace thumparo
