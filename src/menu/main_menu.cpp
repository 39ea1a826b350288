/*
 * Runs the start screen from three sources: the stored settings, the frame clock and tween
 * completions. The first frame applies the settings to the icons and the sound manager and starts
 * the colour cycle, which then keeps itself going as each finished tween starts the next. The
 * title's fade is advanced by hand in OnFrame. SavedData holds the toggle states, so each toggle
 * reads the state there and writes its opposite back.
 */
#include "menu/main_menu.h"

#include "foundation/saved_data.h"
#include "foundation/scene_loader.h"
#include "foundation/sound_haptic_manager.h"
#include "platform/bridge/platform_services.h"
#include "platform/core/engine.h"
#include "platform/render/ui_transition_effect.h"
#include "platform/tween/tween_runner.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_tweens.h"

namespace thumparo {

namespace {

constexpr const char* kOn = "On";
constexpr const char* kOff = "Off";
constexpr float kColorSeconds = 1.0f;
constexpr float kLeapY = 750;
constexpr float kLeapScale = 100;
constexpr float kLeapSeconds = 0.25f;
// Slightly longer than the 0.25 s leap, so the figure finishes moving before the scene is
// replaced.
constexpr float kLoadAfterSeconds = 0.27f;

void Show(const Ref<Image>& image, bool shown) {
  image->Object().SetActive(shown);
}

}  // namespace

void MainMenu::DeclareOperations(Operations<MainMenu>& ops) {
  ops.Add("DefaultAudioFunction", &MainMenu::DefaultAudioFunction);
  ops.Add("DefaultHapticFunction", &MainMenu::DefaultHapticFunction);
  ops.Add("AudioFunction", &MainMenu::AudioFunction);
  ops.Add("HapticFunction", &MainMenu::HapticFunction);
  ops.Add("Play", &MainMenu::Play);
  ops.Add("LoadSavedScene", &MainMenu::LoadSavedScene);
  ops.Add("PrivacyPolicy", &MainMenu::PrivacyPolicy);
}

void MainMenu::OnCreate() {
  instance = this;
}

void MainMenu::OnFirstFrame() {
  DefaultAudioFunction();
  DefaultHapticFunction();
  transitionEffect = title->GetComponent<UiTransitionEffect>();
  TweenToCurrentColor();
}

void MainMenu::OnFrame() {
  if (temp >= timeLimit) return;
  // The factor is written before the time is added, so it starts at 0 and stays below 1. With a
  // limit of 2 and frames of 0.5 s it takes 0, 0.25, 0.5 and 0.75. A limit of 0 returns above,
  // before the division.
  if (transitionEffect) transitionEffect->effectFactor = temp / timeLimit;
  temp += GetTime().frameTime;
}

void MainMenu::DefaultAudioFunction() {
  if (SavedData::instance->GetSoundState() == kOn) {
    Show(soundImgOff, false);
    SoundHapticManager::instance->Audio_On();
  } else {
    Show(soundImgOff, true);
    SoundHapticManager::instance->Audio_Off();
  }
}

void MainMenu::DefaultHapticFunction() {
  Show(hapticImgOff, SavedData::instance->GetHepaticState() != kOn);
}

void MainMenu::AudioFunction() {
  SavedData& saved = *SavedData::instance;
  // Any stored value other than "On" counts as off, so the first tap then turns the sound on.
  if (saved.GetSoundState() == kOn) {
    saved.SetSoundState(kOff);
    Show(soundImgOff, true);
    SoundHapticManager::instance->Audio_Off();
  } else {
    saved.SetSoundState(kOn);
    Show(soundImgOff, false);
    SoundHapticManager::instance->Audio_On();
  }
}

void MainMenu::HapticFunction() {
  SavedData& saved = *SavedData::instance;
  if (saved.GetHepaticState() == kOn) {
    saved.SetHepaticState(kOff);
    Show(hapticImgOff, true);
  } else {
    saved.SetHepaticState(kOn);
    Show(hapticImgOff, false);
  }
}

void MainMenu::TweenToCurrentColor() {
  // The completion may run after the screen is destroyed, so it holds a Ref and tests it instead
  // of using a bare this.
  Ref<MainMenu> self(this);
  TweenImageColor(GetEngine().GetTweens(), *human, allcolors.at(static_cast<size_t>(count)),
                  kColorSeconds)
      .SetEase(Ease::InOutFlash)
      .OnComplete([self] {
        if (self) self->SwitchColor();
      });
}

void MainMenu::SwitchColor() {
  // With six colours, count 5 wraps to 0 and the increment below makes it 1, so index 0 serves
  // only as the start. The list must therefore hold at least two colours.
  if (count >= static_cast<int>(allcolors.size()) - 1) count = 0;
  ++count;
  TweenToCurrentColor();
}

void MainMenu::Play() {
  TweenRunner& tweens = GetEngine().GetTweens();
  UiRect* rect = human->GetComponent<UiRect>();
  // Thrown before any tween or delayed call is started, so a figure without a rectangle leaves the
  // screen as it was.
  if (!rect) throw MissingReference(typeid(UiRect));
  TweenAnchorPosY(tweens, *rect, kLeapY, kLeapSeconds).SetEase(Ease::Flash);
  tweens.Scale(human->GetTransform(), Vec3(kLeapScale), kLeapSeconds).SetEase(Ease::Flash);
  // The method is called by name, so renaming it means changing this string too.
  Invoke("LoadSavedScene", kLoadAfterSeconds);
}

void MainMenu::LoadSavedScene() {
  const std::string scene = SavedData::instance->GetSavedScene();
  GetLog().Info(scene);
  SceneLoader::instance->LoadScene(scene);
}

void MainMenu::PrivacyPolicy() {
  GetEngine().GetPlatform().OpenUrl(GetEngine().GetSettings().links.privacyPolicy);
}

}  // namespace thumparo
