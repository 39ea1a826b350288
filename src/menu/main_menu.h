// The start screen: sound and haptic toggles with their off icons, a figure whose colour cycles
// for as long as the screen lives, a title that fades in over `timeLimit` seconds, play (the
// figure leaps and grows, then the saved scene loads) and the privacy-policy link.
//
// Before the first frame it applies the stored sound state (anything but exactly "On" is off: the
// sound-off icon shows and the sound manager mutes) and the haptic state (the icon only), takes
// the title's transition effect and starts the colour cycle. The cycle goes to allcolors[0] once,
// then round the others: with the six default colours red, then black, blue, yellow, magenta,
// green, black, … (1 s each, in-out-flash ease). Every frame while `temp` < `timeLimit` the
// effect's factor is temp / timeLimit; it stays at the last such value. Play tweens the figure for
// 0.25 s and loads the saved scene ("SavedScene", "1" when never written) 0.27 s later.
//
// The sound and scene calls go to the surviving essentials (SavedData, SceneLoader,
// SoundHapticManager); a missing one is one error line and ends that operation.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace thumparo {

class Image;
class Text;
class UiTransitionEffect;

class MainMenu : public Component {
 public:
  static inline Ref<MainMenu> instance;
  static void DeclareOperations(Operations<MainMenu>& ops);

  Ref<Image> soundImg;
  Ref<Image> soundImgOff;
  Ref<Image> hapticImg;
  Ref<Image> hapticImgOff;
  Ref<Image> human;
  Ref<Text> title;
  std::vector<Color> allcolors{Color(1, 0, 0, 1), Color(0, 0, 0, 1),
                               Color(0, 0, 1, 1), Color(1, 235.0f / 255.0f, 4.0f / 255.0f, 1),
                               Color(1, 0, 1, 1), Color(0, 1, 0, 1)};
  int count = 0;
  Ref<UiTransitionEffect> transitionEffect;
  float timeLimit = 2.0f;
  float temp = 0;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  void DefaultAudioFunction();
  void DefaultHapticFunction();
  void AudioFunction();
  void HapticFunction();
  void Play();
  void LoadSavedScene();
  void PrivacyPolicy();

 private:
  void SwitchColor();
  void TweenToCurrentColor();
};

}  // namespace thumparo
