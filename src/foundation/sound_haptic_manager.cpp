/*
 * Turns game events into sounds and vibration. Feel picks an event's cue and then buzzes for the
 * time BuzzMs gives; the cue methods go through PlaySound, and Vibrate goes through Buzz.
 * PlaySound and Buzz read their saved switches at each call, so a changed setting counts from the
 * next cue, and neither switch affects the other. Audio_On and Audio_Off set the sources' mute
 * flags and leave the stored switches alone.
 */
#include "foundation/sound_haptic_manager.h"

#include "foundation/pref_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/bridge/platform_services.h"
#include "platform/core/engine.h"
#include "platform/prefs/preferences_store.h"

namespace thumparo {

namespace {

constexpr int kSoundStoredOff = 1;  // "SoundOn" as the settings' toggle stores off
constexpr int kPurchaseBuzzMs = 30;

// How long each event buzzes: a light tick for what the player wants, firmer for what hurts.
int BuzzMs(Feedback event) {
  switch (event) {
    case Feedback::CrowdJoined:
      return 15;
    case Feedback::ColorGate:
      return 25;
    case Feedback::Lava:
      return 35;
    case Feedback::BlowLanded:
      return 40;
    case Feedback::WrongColor:
      return 45;
    case Feedback::BrickWall:
      return 60;
    case Feedback::BlowTaken:
      return 70;
  }
  // Reached only by a value outside the enumerators; Feel would then ask Buzz for 0 ms.
  return 0;
}

}  // namespace

void SoundHapticManager::DeclareOperations(Operations<SoundHapticManager>& ops) {
  // The strings are independent of the C++ names, so renaming a method leaves its registered name
  // as it was. PlaySound, Buzz and Feel, which take an argument, are not registered.
  ops.Add("PlayLevelCompleteSound", &SoundHapticManager::PlayLevelCompleteSound);
  ops.Add("PlayLevelFailSound", &SoundHapticManager::PlayLevelFailSound);
  ops.Add("PlayPunchingSound", &SoundHapticManager::PlayPunchingSound);
  ops.Add("PlayKickingSound", &SoundHapticManager::PlayKickingSound);
  ops.Add("PlayCollectingHumanSound", &SoundHapticManager::PlayCollectingHumanSound);
  ops.Add("PlayDiamondCollectingSound", &SoundHapticManager::PlayDiamondCollectingSound);
  ops.Add("PlayPowerUpSound", &SoundHapticManager::PlayPowerUpSound);
  ops.Add("PlayPowerDownSound", &SoundHapticManager::PlayPowerDownSound);
  ops.Add("PlayColorChangeSound", &SoundHapticManager::PlayColorChangeSound);
  ops.Add("PlayConfettiBlastSound", &SoundHapticManager::PlayConfettiBlastSound);
  ops.Add("PlayPowerIncreaseSound", &SoundHapticManager::PlayPowerIncreaseSound);
  ops.Add("PlayWrongColorSound", &SoundHapticManager::PlayWrongColorSound);
  ops.Add("PlayBrickWallSound", &SoundHapticManager::PlayBrickWallSound);
  ops.Add("PlayLavaSound", &SoundHapticManager::PlayLavaSound);
  ops.Add("PlayBlowTakenSound", &SoundHapticManager::PlayBlowTakenSound);
  ops.Add("Audio_On", &SoundHapticManager::Audio_On);
  ops.Add("Audio_Off", &SoundHapticManager::Audio_Off);
  ops.Add("Vibrate", &SoundHapticManager::Vibrate);
}

void SoundHapticManager::OnCreate() {
  instance = this;
}

void SoundHapticManager::PlayLevelCompleteSound() {
  PlaySound(levelComplete);
}

void SoundHapticManager::PlayLevelFailSound() {
  PlaySound(levelFail);
}

void SoundHapticManager::PlayPunchingSound() {
  PlaySound(punching);
}

void SoundHapticManager::PlayKickingSound() {
  PlaySound(kicking);
}

void SoundHapticManager::PlayCollectingHumanSound() {
  PlaySound(collectingHuman);
}

void SoundHapticManager::PlayDiamondCollectingSound() {
  PlaySound(diamondCollecting);
}

void SoundHapticManager::PlayPowerUpSound() {
  PlaySound(powerUp);
}

void SoundHapticManager::PlayPowerDownSound() {
  PlaySound(powerDown);
}

void SoundHapticManager::PlayColorChangeSound() {
  PlaySound(colorChange);
}

void SoundHapticManager::PlayConfettiBlastSound() {
  PlaySound(confettinBlast);
}

void SoundHapticManager::PlayPowerIncreaseSound() {
  PlaySound(powerIncrease);
}

void SoundHapticManager::PlayWrongColorSound() {
  PlaySound(wrongColor);
}

void SoundHapticManager::PlayBrickWallSound() {
  PlaySound(brickWall);
}

void SoundHapticManager::PlayLavaSound() {
  PlaySound(lavaBurn);
}

void SoundHapticManager::PlayBlowTakenSound() {
  PlaySound(blowTaken);
}

void SoundHapticManager::PlaySound(const AudioClipPtr& clip) {
  // Dereferenced before the switch is read, so a missing source throws even while sound is stored
  // off.
  AudioSource& effects = *audioSource;
  // Off is the single value 1; whatever else Read returns lets the clip play.
  if (Read(GetPrefs(), keys::kSoundOn) == kSoundStoredOff) return;
  effects.PlayOneShot(clip);
}

void SoundHapticManager::Audio_On() {
  // The effects source comes first: if bgAS is missing, the throw leaves the cues already unmuted.
  audioSource->mute = false;
  bgAS->mute = false;
}

void SoundHapticManager::Audio_Off() {
  audioSource->mute = true;
  bgAS->mute = true;
}

void SoundHapticManager::Vibrate() {
  // Going through Buzz keeps this cue under the saved vibration switch.
  Buzz(kPurchaseBuzzMs);
}

void SoundHapticManager::Buzz(int milliseconds) {
  // The match is exact and case-sensitive: "on" would count as off.
  if (Read(GetPrefs(), keys::kHapticState) != "On") return;
  GetEngine().GetPlatform().Vibrate(milliseconds);
}

void SoundHapticManager::Feel(Feedback event) {
  // The sound comes before the buzz, so a throw from a missing audioSource skips the buzz as well.
  switch (event) {
    case Feedback::CrowdJoined:
      PlayCollectingHumanSound();
      break;
    case Feedback::WrongColor:
      PlayWrongColorSound();
      break;
    case Feedback::ColorGate:
      PlayColorChangeSound();
      break;
    case Feedback::BrickWall:
      PlayBrickWallSound();
      break;
    case Feedback::Lava:
      PlayLavaSound();
      break;
    case Feedback::BlowLanded:
      PlayPunchingSound();
      break;
    case Feedback::BlowTaken:
      PlayBlowTakenSound();
      break;
  }
  // The buzz does not depend on the sound switch: with sound stored off and vibration "On", Lava
  // is silent but still buzzes for 35 ms.
  Buzz(BuzzMs(event));
}

}  // namespace thumparo
