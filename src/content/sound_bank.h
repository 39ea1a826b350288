// The game's sounds, made in code on first use and identical on every run: one clip per cue of
// the sound manager, the button click and the looping background tune. Each clip is named by
// the field that holds it ("diamondCollecting", "buttonClick", "bgMusic").
#pragma once

#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace thumparo {

struct SoundBank {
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
  AudioClipPtr buttonClick;
  AudioClipPtr bgMusic;  // a seamless loop
};

// Made once and kept; MakeSoundBank() makes a fresh, identical bank.
const SoundBank& GameSounds();
SoundBank MakeSoundBank();
// Every clip of the bank, the cues first, in the order of the fields above.
std::vector<AudioClipPtr> GameSoundList();
// Their names in the same order, known without making the sounds.
const std::vector<std::string_view>& GameSoundNames();
// The clip of that name, or null.
AudioClipPtr FindGameSound(std::string_view name);

// The tune itself (sound_bank_tune.cpp).
AudioClipPtr MakeBackgroundTune();

}  // namespace thumparo
