// The background tune: eight bars at 140 beats a minute in C major (C G Am F C G F G), a
// plucked arpeggio, a round bass, a soft kick and hat, and a music-box melody on top. Every
// note ends inside the loop, so the seam is as smooth as any other bar line.
#include <algorithm>
#include <map>

#include "content/sound_bank.h"
#include "platform/audio/synth.h"

namespace thumparo {

namespace {

using synth::NoteFrequency;
using synth::Tone;

constexpr int kSamplesPerBeat = 18900;  // 140 beats a minute at 44100 Hz, exactly
constexpr double kBeat = static_cast<double>(kSamplesPerBeat) / AudioClip::kSampleRate;
constexpr int kBars = 8;

struct Chord {
  int bass;
  int arpeggio[4];
};

constexpr Chord kChords[kBars] = {
    {48, {60, 64, 67, 72}},  // C
    {43, {59, 62, 67, 71}},  // G
    {45, {57, 60, 64, 69}},  // Am
    {41, {57, 60, 65, 69}},  // F
    {48, {60, 64, 67, 72}},  // C
    {43, {59, 62, 67, 71}},  // G
    {41, {57, 60, 65, 69}},  // F
    {43, {59, 62, 67, 71}},  // G, leading back to C
};

struct Note {
  double beat;
  double beats;
  int pitch;
};

constexpr Note kMelody[] = {
    {0, 1, 76},    {1, 1, 79},      {2, 1.5, 84},    {3.5, 0.5, 81},                // C
    {4, 2, 79},    {6, 1, 74},      {7, 1, 71},                                     // G
    {8, 1, 72},    {9, 1, 76},      {10, 1.5, 81},   {11.5, 0.5, 79},               // Am
    {12, 1, 77},   {13, 1, 76},     {14, 2, 72},                                    // F
    {16, 1, 76},   {17, 1, 79},     {18, 1, 84},     {19, 1, 88},                   // C
    {20, 1.5, 86}, {21.5, 0.5, 83}, {22, 2, 79},                                    // G
    {24, 1, 81},   {25, 0.5, 79},   {25.5, 0.5, 77}, {26, 1, 81},     {27, 1, 84},  // F
    {28, 1, 83},   {29, 1, 79},     {30, 1.5, 74},                                  // G
};

constexpr int kArpeggioOrder[8] = {0, 1, 2, 3, 2, 1, 2, 1};

// The band's instruments. A note played again is the same sound, so each is made once.
class Band {
 public:
  const std::vector<float>& Pluck(int pitch) {
    auto& sound = plucks_[pitch];
    if (sound.empty()) {
      Tone pluck;
      pluck.frequency = NoteFrequency(pitch);
      pluck.length = 0.2;
      pluck.gain = 0.12f;
      pluck.partials = {1, 0.35f, 0.12f};
      pluck.envelope = {0.004, 0.12, 0.15f, 0.08};
      sound = synth::RenderTone(pluck);
    }
    return sound;
  }

  const std::vector<float>& Bass(int pitch) {
    auto& sound = basses_[pitch];
    if (sound.empty()) {
      Tone bass;
      bass.frequency = NoteFrequency(pitch);
      bass.length = 0.8;
      bass.gain = 0.3f;
      bass.partials = {1, 0.5f, 0.2f};
      bass.envelope = {0.01, 0.3, 0.4f, 0.15};
      sound = synth::RenderTone(bass);
    }
    return sound;
  }

  const std::vector<float>& Kick() const { return kick_; }
  const std::vector<float>& Hat() const { return hat_; }

 private:
  static std::vector<float> MakeKick() {
    Tone kick;
    kick.frequency = 110;
    kick.endFrequency = 50;
    kick.length = 0.15;
    kick.gain = 0.35f;
    kick.envelope = {0.003, 0.05, 0.0f, 0.06};
    return synth::RenderTone(kick);
  }

  static std::vector<float> MakeHat() {
    synth::Track hat(0.04, false, 7);
    hat.AddNoise(0.0, {0.04, 0.1f, 7000, 0, true, {0.003, 0.01, 0.2f, 0.02}});
    return hat.Samples();
  }

  std::map<int, std::vector<float>> plucks_;
  std::map<int, std::vector<float>> basses_;
  std::vector<float> kick_ = MakeKick();
  std::vector<float> hat_ = MakeHat();
};

void AddBar(synth::Track& track, Band& band, int bar) {
  const Chord& chord = kChords[bar];
  const double start = bar * 4 * kBeat;
  for (int eighth = 0; eighth < 8; ++eighth)
    track.AddSamples(start + eighth * kBeat / 2,
                     band.Pluck(chord.arpeggio[kArpeggioOrder[eighth]]));
  for (int half = 0; half < 2; ++half) {
    track.AddSamples(start + half * 2 * kBeat, band.Bass(chord.bass));
    track.AddSamples(start + half * 2 * kBeat, band.Kick());
  }
  for (int beat = 0; beat < 4; ++beat) track.AddSamples(start + (beat + 0.5) * kBeat, band.Hat());
}

}  // namespace

const double kBackgroundTuneSeconds = kBars * 4 * kBeat;

void ComposeBackgroundTune(synth::Track& track) {
  Band band;
  for (int bar = 0; bar < kBars; ++bar) AddBar(track, band, bar);
  for (const Note& note : kMelody) {
    Tone bell;
    bell.frequency = NoteFrequency(note.pitch);
    bell.length = std::min(note.beats * kBeat, 1.2);
    bell.gain = 0.2f;
    bell.partials = {1, 0.3f, 0, 0.12f, 0, 0.04f};  // music box: octaves over the note
    bell.envelope = {0.003, 0.25, 0.1f, 0.2};
    track.AddTone(note.beat * kBeat, bell);
  }
}

}  // namespace thumparo
