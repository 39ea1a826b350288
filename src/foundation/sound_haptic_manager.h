// The game's sound cues and the haptic cue, on the essentials holder (GameEssentials.SHM).
// Every cue plays its clip once on `audioSource` as a one-shot at the source's volume;
// one-shots overlap and never cut one another. Muting lives in the two sources, not here:
// Audio_Off() mutes the effects source, then the music source, so cues still play, silently,
// and music keeps running unheard. The manager created last is `instance`.
//
// A missing source throws MissingReference (one error line when called from a hook or a
// button); a missing clip is the source's warning line and plays nothing.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace thumparo {

class AudioSource;

class SoundHapticManager : public Component {
 public:
  static inline Ref<SoundHapticManager> instance;

  Ref<AudioSource> audioSource;  // effects: every cue plays here
  Ref<AudioSource> bgAS;         // background music: only muted and unmuted here

  AudioClipPtr levelComplete;
  AudioClipPtr levelFail;
  AudioClipPtr confettinBlast;
  AudioClipPtr punching;
  AudioClipPtr kicking;
  AudioClipPtr diamondCollecting;
  AudioClipPtr collectingHuman;
  AudioClipPtr powerUp;
  AudioClipPtr powerDown;
  AudioClipPtr colorChange;
  AudioClipPtr powerIncrease;

  static void DeclareOperations(Operations<SoundHapticManager>& ops);

  void OnCreate() override;

  void PlayLevelCompleteSound();
  void PlayLevelFailSound();
  void PlayPunchingSound();
  void PlayKickingSound();
  void PlayCollectingHumanSound();
  void PlayDiamondCollectingSound();
  void PlayPowerUpSound();
  void PlayPowerDownSound();
  void PlayColorChangeSound();
  void PlayConfettiBlastSound();
  void PlayPowerIncreaseSound();
  void PlaySound(const AudioClipPtr& clip);

  void Audio_On();
  void Audio_Off();
  // The haptic cue: deliberately no vibration and no look at the saved haptic setting.
  void Vibrate();
};

}  // namespace thumparo
