// The game's sound cues and the haptic cues, on the essentials holder (GameEssentials.SHM).
// Every cue plays its clip once on `audioSource` as a one-shot at the source's volume;
// one-shots overlap and never cut one another. Muting lives in the two sources, not here:
// Audio_Off() mutes the effects source, then the music source, so cues still play, silently,
// and music keeps running unheard. The settings' sound switch ("SoundOn" stored off) keeps the
// cues from playing at all. The manager created last is `instance`.
//
// The haptic cues are short buzzes through the platform's vibration, each read against the
// saved vibration switch ("HapticState"; anything but "On" is off) when it comes. Feel(event)
// gives one of the run's events its own sound and one short buzz, both at once.
//
// A missing source throws MissingReference (one error line when called from a hook or a
// button); a missing clip is the source's warning line and plays nothing.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace thumparo {

class AudioSource;

// The run's events a player hears and feels.
enum class Feedback {
  CrowdJoined,  // a crowd member that counts
  WrongColor,   // a crowd member of another colour
  ColorGate,
  BrickWall,
  Lava,        // stepping onto lava, and every step it burns away
  BlowLanded,  // a blow on the boss
  BlowTaken,   // a blow on the player
};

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
  AudioClipPtr wrongColor;
  AudioClipPtr brickWall;
  AudioClipPtr lavaBurn;
  AudioClipPtr blowTaken;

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
  void PlayWrongColorSound();
  void PlayBrickWallSound();
  void PlayLavaSound();
  void PlayBlowTakenSound();
  void PlaySound(const AudioClipPtr& clip);

  void Audio_On();
  void Audio_Off();
  // The power purchase's haptic cue: one short buzz.
  void Vibrate();
  // One buzz of `milliseconds`, unless vibration is switched off.
  void Buzz(int milliseconds);
  // The event's sound and its one short buzz.
  void Feel(Feedback event);
};

}  // namespace thumparo
