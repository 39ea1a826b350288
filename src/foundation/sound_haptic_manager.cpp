/*
 * Turns named cues into one-shots on a single effects source, and switches that source and the
 * music source between heard and muted. The cue methods only pick a clip field and hand it to
 * PlaySound(), so the choice of source lives in one place. Nothing here reads or writes the saved
 * sound setting: whoever wants it to take effect has to call Audio_On() or Audio_Off().
 */
#include "foundation/sound_haptic_manager.h"

#include "platform/audio/audio_source.h"

namespace thumparo {

// The strings are what a binding refers to, so a method can be renamed as long as its string
// stays. PlaySound() is left out: it needs a clip and is reached from code.
void SoundHapticManager::DeclareOperations(Operations<SoundHapticManager>& ops) {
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

void SoundHapticManager::PlaySound(const AudioClipPtr& clip) {
  audioSource->PlayOneShot(clip);
}

// The effects source changes first, so a missing `bgAS` throws only after effects are already
// audible again. Audio_Off() runs in the same order.
void SoundHapticManager::Audio_On() {
  audioSource->mute = false;
  bgAS->mute = false;
}

void SoundHapticManager::Audio_Off() {
  audioSource->mute = true;
  bgAS->mute = true;
}

void SoundHapticManager::Vibrate() {}

}  // namespace thumparo
