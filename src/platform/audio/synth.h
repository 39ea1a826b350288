// Building blocks for sounds made in code: tones (harmonic partials, optional frequency
// modulation, a pitch glide, vibrato), noise bursts through a sweeping low-pass filter, and the
// envelope that shapes both. Everything is written into a Track at AudioClip::kSampleRate and is
// deterministic: noise comes from a seeded generator, so the same calls give the same samples.
//
// Envelopes always start and end at zero (a short ramp at least kMinRamp long), so nothing clicks.
// A looping track wraps what sounds past its end onto its start, so the loop has no seam.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace thumparo::synth {

inline constexpr double kMinRamp = 0.003;  // seconds

// Attack ramp up to full level, exponential decay towards `sustain`, release ramp to zero at
// the end of the sound. Times in seconds; `decay` 0 holds full level.
struct Envelope {
  double attack = 0.005;
  double decay = 0;
  float sustain = 1;
  double release = 0.05;
};

// The envelope's level `t` seconds into a sound `length` seconds long (0 outside it).
float EnvelopeLevel(const Envelope& envelope, double t, double length);

double NoteFrequency(int midiNote);  // 69 = A4 = 440 Hz

// The samples in `seconds` of sound: the length of a Track made that long.
int64_t SampleCountOf(double seconds);

struct Tone {
  double frequency = 440;
  double endFrequency = 0;  // glides exponentially to this by the end; 0 keeps `frequency`
  double length = 0.2;      // seconds, release included
  float gain = 0.5;
  std::vector<float> partials = {1};  // amplitudes of harmonics 1, 2, 3, ...
  double fmRatio = 0;                 // modulator frequency / carrier frequency; 0: none
  double fmIndex = 0;                 // modulation depth, fading with the envelope
  double vibratoHz = 0;
  double vibratoDepth = 0;  // fraction of the frequency
  double tremoloHz = 0;     // amplitude wobble
  float tremoloDepth = 0;   // 0..1
  Envelope envelope;
};

struct NoiseBurst {
  double length = 0.1;
  float gain = 0.5;
  double cutoff = 4000;   // low-pass cut-off at the start, Hz
  double endCutoff = 0;   // sweeps to this by the end; 0 keeps `cutoff`
  bool highPass = false;  // keep what the filter takes away instead
  Envelope envelope;
};

// One tone on its own, from its start; add it to a track as often as it is heard.
std::vector<float> RenderTone(const Tone& tone);

class Track {
 public:
  // `seconds` long; a looping track wraps overhanging sound onto its start.
  explicit Track(double seconds, bool looping = false, uint32_t seed = 1);

  void AddTone(double start, const Tone& tone) { AddSamples(start, RenderTone(tone)); }
  void AddNoise(double start, const NoiseBurst& burst);
  void AddSamples(double start, std::span<const float> sound);

  // Scales the track so its loudest sample is `peak` (a silent track stays silent).
  void Normalize(float peak);
  float Peak() const;
  const std::vector<float>& Samples() const { return samples_; }

 private:
  float NextNoise();
  void Add(int64_t index, float value);

  std::vector<float> samples_;
  bool looping_;
  uint32_t noiseState_;
};

}  // namespace thumparo::synth
