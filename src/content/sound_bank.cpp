/*
 * Makes the game's sounds in code, with no recordings. A compose function writes tones and noise
 * into a Track, and a Recipe joins that function to a length, a noise seed and a peak level.
 * Deferred turns a recipe into a clip that carries the rendering as a function, and MakeSoundBank
 * does so for each field of the bank. GameSounds keeps a single bank for the whole program; the
 * list and the lookup by name read from it. A new sound needs its line in MakeSoundBank,
 * GameSoundList and GameSoundNames.
 */
#include "content/sound_bank.h"

#include <random>

#include "platform/audio/synth.h"

namespace thumparo {

namespace {

using synth::Envelope;
using synth::NoiseBurst;
using synth::NoteFrequency;
using synth::Tone;
using synth::Track;

constexpr float kCuePeak = 0.7f;  // leaves room for a few cues at once before the limiter
constexpr double kTail = 0.005;   // silence after the last sound

// A struck note whose envelope scales with its length: 0.4 s gives 0.12 s and 0.16 s for the
// second and last envelope times, while the first stays at 4 ms. Callers may replace the envelope
// afterwards, as PowerIncrease does for its top note.
Tone Pluck(double frequency, double length, float gain, std::vector<float> partials) {
  Tone tone;
  tone.frequency = frequency;
  tone.length = length;
  tone.gain = gain;
  tone.partials = std::move(partials);
  tone.envelope = {0.004, length * 0.3, 0.0f, length * 0.4};
  return tone;
}

// A pluck with frequency modulation on top. The ratio of 3.5 is not a whole number, so the added
// overtones fall outside the harmonic series, which the ear takes for metal.
Tone Bell(double frequency, double length, float gain) {
  Tone tone = Pluck(frequency, length, gain, {1, 0, 0.15f});
  tone.fmRatio = 3.5;
  tone.fmIndex = 1.2;
  return tone;
}

// Two bell strikes a fifth apart: bright and short.
void DiamondCollecting(Track& track) {
  track.AddTone(0.0, Bell(NoteFrequency(88), 0.4, 0.6f));
  // Starts at 0.07 and lasts 0.48, so it ends at 0.55, the length the recipe gives before the
  // tail.
  track.AddTone(0.07, Bell(NoteFrequency(95), 0.48, 0.5f));
}

// A low body blow: a falling sine and a muffled smack.
void Punching(Track& track) {
  Tone thud;
  thud.frequency = 150;
  thud.endFrequency = 45;
  thud.length = 0.26;
  thud.gain = 0.9f;
  thud.partials = {1, 0.3f};
  thud.envelope = {0.003, 0.07, 0.0f, 0.1};
  track.AddTone(0.0, thud);
  NoiseBurst smack{0.06, 0.6f, 1400, 300, false, {0.003, 0.015, 0.0f, 0.03}};
  track.AddNoise(0.0, smack);
}

// A whoosh into a heavier thud.
void Kicking(Track& track) {
  // The whoosh lasts 0.14 s and the thud comes in at 0.12, so the two overlap and leave no gap
  // before the impact.
  NoiseBurst whoosh{0.14, 0.8f, 500, 3200, false, {0.09, 0, 1.0f, 0.04}};
  track.AddNoise(0.0, whoosh);
  Tone thud;
  thud.frequency = 120;
  thud.endFrequency = 38;
  thud.length = 0.33;
  thud.gain = 1.0f;
  thud.partials = {1, 0.4f, 0.1f};
  thud.envelope = {0.003, 0.09, 0.0f, 0.12};
  track.AddTone(0.12, thud);
  NoiseBurst smack{0.05, 0.5f, 1800, 400, false, {0.003, 0.012, 0.0f, 0.03}};
  // Shares the thud's start of 0.12: the two are heard as one hit, so move them together.
  track.AddNoise(0.12, smack);
}

// A quick upward pop, like a bubble.
void CollectingHuman(Track& track) {
  Tone pop;
  pop.frequency = 380;
  pop.endFrequency = 950;
  pop.length = 0.09;
  pop.gain = 0.8f;
  pop.envelope = {0.003, 0.03, 0.0f, 0.04};
  track.AddTone(0.0, pop);
  track.AddNoise(0.0, {0.015, 0.15f, 3000, 0, false, {0.003, 0, 1.0f, 0.008}});
}

// Shared by PowerUp and PowerDown. Unlike Pluck it holds its level instead of dying away, so the
// whole glide from `from` to `to` stays audible.
Tone Sweep(double from, double to, double length, std::vector<float> partials) {
  Tone tone;
  tone.frequency = from;
  tone.endFrequency = to;
  tone.length = length;
  tone.gain = 0.6f;
  tone.partials = std::move(partials);
  tone.envelope = {0.02, 0, 1.0f, 0.15};
  return tone;
}

// A rising, wobbling sweep that ends in a sparkle.
void PowerUp(Track& track) {
  Tone rise = Sweep(260, 1050, 0.6, {1, 0.4f, 0.2f});
  rise.vibratoHz = 7;
  rise.vibratoDepth = 0.015;
  rise.tremoloHz = 14;
  rise.tremoloDepth = 0.3f;
  track.AddTone(0.0, rise);
  // The sparkle enters over the sweep's last 0.15 s and rings on to 0.75, which sets the recipe's
  // length.
  track.AddTone(0.45, Bell(NoteFrequency(96), 0.3, 0.3f));
}

// The power-up's mirror: a buzzier sweep falling away.
void PowerDown(Track& track) {
  Tone fall = Sweep(880, 180, 0.65, {1, 0.5f, 0.25f, 0.12f});
  fall.vibratoHz = 6;
  fall.vibratoDepth = 0.02;
  track.AddTone(0.0, fall);
}

// Five high, trembling notes fanning out over a soft hiss.
void ColorChange(Track& track) {
  const int notes[] = {84, 88, 91, 95, 98};
  for (int i = 0; i < 5; ++i) {
    Tone glint;
    glint.frequency = NoteFrequency(notes[i]);
    glint.length = 0.55;
    glint.gain = 0.25f;
    // Each note trembles at its own rate, from 18 Hz for the first to 24 Hz for the fifth, so they
    // shimmer instead of pulsing together.
    glint.tremoloHz = 18 + 1.5 * i;
    glint.tremoloDepth = 0.6f;
    glint.vibratoHz = 5;
    glint.vibratoDepth = 0.004;
    glint.envelope = {0.03, 0.2, 0.3f, 0.25};
    // The starts run from 0 to 0.14 s, so the last note ends at 0.69, within the recipe's 0.72.
    track.AddTone(0.035 * i, glint);
  }
  track.AddNoise(0.0, {0.45, 0.08f, 6000, 9000, true, {0.05, 0, 1.0f, 0.3}});
}

// A quick three-step climb in a hollow, square-ish voice.
void PowerIncrease(Track& track) {
  // Only odd harmonics, at about 1/3, 1/5 and 1/7 of the fundamental, as in a square wave.
  const std::vector<float> hollow = {1, 0, 0.33f, 0, 0.2f, 0, 0.14f};
  track.AddTone(0.0, Pluck(NoteFrequency(79), 0.14, 0.5f, hollow));
  track.AddTone(0.06, Pluck(NoteFrequency(84), 0.14, 0.5f, hollow));
  Tone top = Pluck(NoteFrequency(88), 0.33, 0.55f, hollow);
  // Replaces the pluck's envelope so that the last note is held for a while and the climb has
  // somewhere to land.
  top.envelope = {0.004, 0.12, 0.3f, 0.15};
  track.AddTone(0.12, top);
}

// A bright rising arpeggio landing on a held major chord.
void LevelComplete(Track& track) {
  const int climb[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i)
    track.AddTone(0.1 * i, Pluck(NoteFrequency(climb[i]), 0.3, 0.8f, {1, 0.5f, 0.25f}));
  for (int note : {72, 76, 79, 84}) {
    Tone held;
    held.frequency = NoteFrequency(note);
    held.length = 0.95;
    // Four of these sound at once, so each is far quieter than the 0.8 of a climbing note;
    // together their gains make 0.64.
    held.gain = 0.16f;
    held.partials = {1, 0.4f, 0.15f};
    held.vibratoHz = 5.5;
    held.vibratoDepth = 0.004;
    held.envelope = {0.01, 0.3, 0.5f, 0.4};
    track.AddTone(0.45, held);
  }
  track.AddTone(0.45, Bell(NoteFrequency(96), 0.6, 0.2f));
}

// Four drooping, muted-brass notes stepping down; the last one wavers.
void LevelFail(Track& track) {
  const int steps[] = {67, 66, 65, 64};
  for (int i = 0; i < 4; ++i) {
    const bool last = i == 3;
    Tone wah;
    wah.frequency = NoteFrequency(steps[i]);
    // Reads the frequency set just above, so the order matters. The droop is a share of the pitch:
    // 1.5 percent, and 3 percent for the last note.
    wah.endFrequency = wah.frequency * (last ? 0.97 : 0.985);
    wah.length = last ? 0.85 : 0.28;
    wah.gain = 0.5f;
    wah.partials = {1, 0.6f, 0.35f, 0.2f, 0.1f};
    wah.vibratoHz = last ? 5 : 0;
    wah.vibratoDepth = 0.015;
    wah.envelope = {0.03, 0, 1.0f, last ? 0.35 : 0.08};
    // Notes of 0.28 s every 0.3 s leave a short breath between them; the last starts at 0.9 and
    // ends at 1.75.
    track.AddTone(0.3 * i, wah);
  }
}

// A burst of paper: a soft bang, then scattered high glints.
void ConfettiBurst(Track& track) {
  track.AddNoise(0.0, {0.25, 0.5f, 5000, 800, false, {0.002, 0.05, 0.0f, 0.1}});
  Tone thump;
  thump.frequency = 90;
  thump.endFrequency = 50;
  thump.length = 0.15;
  thump.gain = 0.5f;
  thump.envelope = {0.003, 0.05, 0.0f, 0.06};
  track.AddTone(0.0, thump);
  std::mt19937 random(21);  // fixed: the same glints every run
  for (int i = 0; i < 10; ++i) {
    // Each glint draws twice, first its time and then its pitch, so another draw or a swapped
    // order changes the whole burst. A draw of 500 gives 0.325 s here and 3500 Hz below. The
    // latest start is just under 0.6, so with 0.12 s of sound all ten end before the recipe's 0.8.
    const double when = 0.05 + 0.55 * (random() % 1000) / 1000.0;
    const double frequency = 2000 + 3000 * (random() % 1000) / 1000.0;
    Tone glint = Pluck(frequency, 0.12, 0.35f, {1});
    track.AddTone(when, glint);
  }
}

// A tiny tick for buttons.
void ButtonClick(Track& track) {
  Tone tick;
  tick.frequency = 1800;
  tick.endFrequency = 1200;
  tick.length = 0.03;
  tick.gain = 0.7f;
  tick.envelope = {0.003, 0.008, 0.0f, 0.015};
  track.AddTone(0.0, tick);
  track.AddNoise(0.0, {0.012, 0.15f, 6000, 0, true, {0.003, 0, 1.0f, 0.006}});
}

// How a sound is made: its length, whether it loops, the seed of its noise, the level of its
// loudest sample and what is written into its track. Long, steady sounds are held lower so they
// do not stand out over the short ones.
struct Recipe {
  const char* name;
  // Must reach the end of the last sound: for the kick, a start of 0.12 plus 0.33 makes 0.45, and
  // kTail is added to that.
  double seconds;
  bool looping;
  uint32_t seed;
  float peak;
  // A plain function pointer: a composer has only the track to work with and brings its own
  // constants.
  void (*compose)(Track&);
};

// The recipe is captured by value because MakeSoundBank passes a temporary, which is gone once
// this returns. The clip's sample count and the track are both derived from the same `seconds`, so
// they agree.
AudioClipPtr Deferred(const Recipe& recipe) {
  return AudioClip::Deferred(recipe.name, synth::SampleCountOf(recipe.seconds), [recipe] {
    Track track(recipe.seconds, recipe.looping, recipe.seed);
    recipe.compose(track);
    // Scaling comes after composing, so the gains inside a composer only balance its parts against
    // each other. To make a whole sound louder or softer, change the recipe's peak.
    track.Normalize(recipe.peak);
    return track.Samples();
  });
}

}  // namespace

SoundBank MakeSoundBank() {
  SoundBank bank;
  bank.levelComplete = Deferred({"levelComplete", 1.4 + kTail, false, 19, kCuePeak, LevelComplete});
  bank.levelFail = Deferred({"levelFail", 1.75 + kTail, false, 20, 0.55f, LevelFail});
  bank.confettiBurst = Deferred({"confettiBurst", 0.8 + kTail, false, 21, kCuePeak, ConfettiBurst});
  bank.punching = Deferred({"punching", 0.26 + kTail, false, 12, kCuePeak, Punching});
  bank.kicking = Deferred({"kicking", 0.45 + kTail, false, 13, kCuePeak, Kicking});
  bank.diamondCollecting =
      Deferred({"diamondCollecting", 0.55 + kTail, false, 11, kCuePeak, DiamondCollecting});
  bank.collectingHuman =
      Deferred({"collectingHuman", 0.1 + kTail, false, 14, kCuePeak, CollectingHuman});
  bank.powerUp = Deferred({"powerUp", 0.75 + kTail, false, 15, 0.5f, PowerUp});
  bank.powerDown = Deferred({"powerDown", 0.65 + kTail, false, 16, 0.5f, PowerDown});
  bank.colorChange = Deferred({"colorChange", 0.72 + kTail, false, 17, kCuePeak, ColorChange});
  bank.powerIncrease =
      Deferred({"powerIncrease", 0.45 + kTail, false, 18, kCuePeak, PowerIncrease});
  bank.wrongColor = Deferred({"wrongColor", 0.3 + kTail, false, 23, kCuePeak, ComposeWrongColor});
  bank.brickWall = Deferred({"brickWall", 0.5 + kTail, false, 24, kCuePeak, ComposeBrickWall});
  bank.lavaBurn = Deferred({"lavaBurn", 0.42 + kTail, false, 25, 0.6f, ComposeLavaBurn});
  bank.blowTaken = Deferred({"blowTaken", 0.34 + kTail, false, 26, kCuePeak, ComposeBlowTaken});
  bank.buttonClick = Deferred({"buttonClick", 0.035 + kTail, false, 22, kCuePeak, ButtonClick});
  // The only looping sound. It gets no kTail, since added silence would be heard as a gap at each
  // repeat.
  bank.bgMusic =
      Deferred({"bgMusic", kBackgroundTuneSeconds, true, 7, 0.5f, ComposeBackgroundTune});
  return bank;
}

// Built at the first call and kept until the program ends, so callers may hold on to the reference
// and all share the same clips.
const SoundBank& GameSounds() {
  static const SoundBank bank = MakeSoundBank();
  return bank;
}

// The order matches GameSoundNames entry for entry; keep the two in step.
std::vector<AudioClipPtr> GameSoundList() {
  const SoundBank& b = GameSounds();
  return {b.levelComplete,     b.levelFail,       b.confettiBurst, b.punching,  b.kicking,
          b.diamondCollecting, b.collectingHuman, b.powerUp,       b.powerDown, b.colorChange,
          b.powerIncrease,     b.wrongColor,      b.brickWall,     b.lavaBurn,  b.blowTaken,
          b.buttonClick,       b.bgMusic};
}

// Written out by hand, so asking for the names does not build the bank. The views point at string
// literals and stay valid.
const std::vector<std::string_view>& GameSoundNames() {
  static const std::vector<std::string_view> names = {
      "levelComplete",     "levelFail",       "confettiBurst", "punching",  "kicking",
      "diamondCollecting", "collectingHuman", "powerUp",       "powerDown", "colorChange",
      "powerIncrease",     "wrongColor",      "brickWall",     "lavaBurn",  "blowTaken",
      "buttonClick",       "bgMusic"};
  return names;
}

// Accepts "confettinBlast" as a second name for confettiBurst. Otherwise the match is exact,
// including case, and an unknown name gives a null pointer that the caller has to check for.
AudioClipPtr FindGameSound(std::string_view name) {
  if (name == "confettinBlast") name = "confettiBurst";
  for (const AudioClipPtr& clip : GameSoundList())
    if (clip->Name() == name) return clip;
  return nullptr;
}

}  // namespace thumparo
