// The run's feedback sounds that have no cue of their own elsewhere: a crowd member of the wrong
// colour, a brick wall bursting, lava underfoot and a blow the player takes. Each is meant to be
// told apart from the others and from the pickup, gate and punch at a glance of the ear: the
// wrong colour buzzes low and drops, the wall tumbles, lava hisses and crackles, the blow groans.
#include <random>

#include "content/sound_bank.h"
#include "platform/audio/synth.h"

namespace thumparo {

namespace {

using synth::NoiseBurst;
using synth::Tone;
using synth::Track;

// Odd harmonics only: a square-ish, buzzy voice.
const std::vector<float> kBuzzy = {1, 0, 0.45f, 0, 0.3f, 0, 0.2f, 0, 0.12f};

Tone Thud(double from, double to, double length, float gain) {
  Tone thud;
  thud.frequency = from;
  thud.endFrequency = to;
  thud.length = length;
  thud.gain = gain;
  thud.partials = {1, 0.3f};
  thud.envelope = {0.003, length * 0.3, 0.0f, length * 0.35};
  return thud;
}

}  // namespace

// Two low buzzy notes a semitone apart, the second sagging: the wrong note.
void ComposeWrongColor(Track& track) {
  Tone first;
  first.frequency = 185;
  first.length = 0.11;
  first.gain = 0.5f;
  first.partials = kBuzzy;
  first.envelope = {0.004, 0, 1.0f, 0.03};
  track.AddTone(0.0, first);
  Tone second = first;
  second.frequency = 175;
  second.endFrequency = 120;
  second.length = 0.2;
  second.envelope = {0.004, 0.08, 0.4f, 0.08};
  track.AddTone(0.1, second);
}

// A crack, a heavy thump, then bricks knocking down one after another.
void ComposeBrickWall(Track& track) {
  track.AddNoise(0.0, {0.14, 0.7f, 6500, 700, false, {0.002, 0.03, 0.0f, 0.08}});
  track.AddTone(0.0, Thud(120, 48, 0.3, 0.9f));
  std::mt19937 random(31);  // fixed: the same tumble every run
  for (int i = 0; i < 7; ++i) {
    const double when = 0.07 + 0.055 * i + 0.02 * (random() % 1000) / 1000.0;
    const double pitch = 170 + 160 * (random() % 1000) / 1000.0;
    const float gain = 0.45f - 0.04f * static_cast<float>(i);
    track.AddTone(when, Thud(pitch, pitch * 0.7, 0.07, gain));
    track.AddNoise(when, {0.025, gain * 0.8f, 3000, 900, false, {0.002, 0.008, 0.0f, 0.012}});
  }
}

// A hiss that swells and fades, crackling, over a low rising whoomp.
void ComposeLavaBurn(Track& track) {
  track.AddNoise(0.0, {0.42, 0.6f, 3000, 6000, true, {0.04, 0, 1.0f, 0.2}});
  std::mt19937 random(32);  // fixed: the same crackle every run
  for (int i = 0; i < 18; ++i) {
    const double when = 0.02 + 0.36 * (random() % 1000) / 1000.0;
    track.AddNoise(when, {0.006, 0.6f, 9000, 0, true, {0.001, 0, 1.0f, 0.004}});
  }
  Tone whoomp;
  whoomp.frequency = 65;
  whoomp.endFrequency = 110;
  whoomp.length = 0.3;
  whoomp.gain = 0.2f;
  whoomp.partials = {1, 0.5f};
  whoomp.envelope = {0.05, 0, 1.0f, 0.15};
  track.AddTone(0.0, whoomp);
}

// A heavy hit and a falling, throaty groan.
void ComposeBlowTaken(Track& track) {
  track.AddTone(0.0, Thud(95, 38, 0.22, 0.9f));
  track.AddNoise(0.0, {0.05, 0.6f, 2500, 500, false, {0.002, 0.012, 0.0f, 0.03}});
  Tone groan;
  groan.frequency = 270;
  groan.endFrequency = 150;
  groan.length = 0.3;
  groan.gain = 0.45f;
  groan.partials = {1, 0.8f, 0.6f, 0.4f, 0.25f, 0.15f};
  groan.vibratoHz = 9;
  groan.vibratoDepth = 0.02;
  groan.envelope = {0.015, 0.1, 0.5f, 0.1};
  track.AddTone(0.04, groan);
}

}  // namespace thumparo
