// The game's sounds, made in code and identical on every run: one clip per cue of the sound
// manager, the button click and the looping background tune. Each clip is named by the field
// that holds it ("diamondCollecting", "buttonClick", "bgMusic"). The bank costs nothing to make:
// each clip is deferred (audio_clip.h) and made the first time its samples are read, which the
// null audio device never does.
#pragma once

#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace thumparo {

namespace synth {
class Track;
}

struct SoundBank {
  AudioClipPtr levelComplete;
  AudioClipPtr levelFail;
  AudioClipPtr confettiBurst;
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
// The clip of that name, or null. "confettinBlast", the confetti burst's earlier name, still finds
// it, so the sound export of older scripts goes on working.
AudioClipPtr FindGameSound(std::string_view name);

// The tune itself (sound_bank_tune.cpp): its length, and its notes written into a looping track
// of that length.
extern const double kBackgroundTuneSeconds;
void ComposeBackgroundTune(synth::Track& track);

// The feedback sounds (sound_bank_feedback.cpp).
void ComposeWrongColor(synth::Track& track);
void ComposeBrickWall(synth::Track& track);
void ComposeLavaBurn(synth::Track& track);
void ComposeBlowTaken(synth::Track& track);

}  // namespace thumparo
