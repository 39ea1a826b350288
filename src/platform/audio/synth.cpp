/*
 * Renders tones and filtered noise as float samples and mixes them into a track by addition, so
 * sounds may overlap. AddTone passes the output of RenderTone to AddSamples, while AddNoise makes
 * its samples in place; both end in Add, which wraps or drops an index past the end. Each sound
 * has its own EnvelopeCursor, stepped once per sample. Bursts share the track's generator state,
 * so the order of AddNoise calls changes the result.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace thumparo::synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kRate = AudioClip::kSampleRate;

// A smooth 0..1 ramp (half a cosine), gentler on the ear than a straight line.
double Ramp(double x) {
  x = std::clamp(x, 0.0, 1.0);
  return 0.5 - 0.5 * std::cos(std::numbers::pi * x);
}

// Equal steps of x multiply the frequency by equal ratios: 4000 to 1000 Hz passes 2000 at x = 0.5.
// A target of 0 or less means no glide.
double GlideFrequency(double from, double to, double x) {
  if (to <= 0 || to == from) return from;
  return from * std::pow(to / from, x);
}

// EnvelopeLevel() sample by sample, without an exponential per sample.
class EnvelopeCursor {
 public:
  // `count` must be the number of samples the caller will draw, since the release is measured back
  // from it.
  EnvelopeCursor(const Envelope& envelope, int64_t count)
      : count_(count),
        attack_(std::max(envelope.attack, kMinRamp) * kRate),
        release_(std::max(envelope.release, kMinRamp) * kRate),
        sustain_(envelope.sustain),
        decays_(envelope.decay > 0),
        decayStep_(decays_ ? std::exp(-1.0 / (envelope.decay * kRate)) : 1.0) {}

  double Next() {
    const auto at = static_cast<double>(index_);
    double level = 1.0;
    if (at < attack_) {
      level = Ramp(at / attack_);
    } else if (decays_) {
      // With sustain 0.25 and decayed_ at 0.5 the level is 0.25 + 0.75 * 0.5 = 0.625. decayed_
      // shrinks only once the attack is over.
      level = sustain_ + (1.0 - sustain_) * decayed_;
      decayed_ *= decayStep_;
    }
    const auto left = static_cast<double>(count_ - index_);
    if (left < release_) level *= Ramp(left / release_);
    ++index_;
    return level;
  }

 private:
  int64_t count_;
  int64_t index_ = 0;
  double attack_;
  double release_;
  double sustain_;
  // Declared before decayStep_, whose initialiser reads it: members are initialised in declaration
  // order.
  bool decays_;
  double decayStep_;
  double decayed_ = 1.0;
};

}  // namespace

std::vector<float> RenderTone(const Tone& tone) {
  const auto count = static_cast<int64_t>(std::round(std::max(0.0, tone.length) * kRate));
  std::vector<float> out(static_cast<size_t>(count));
  EnvelopeCursor envelope(tone.envelope, count);
  const bool glides = tone.endFrequency > 0 && tone.endFrequency != tone.frequency;
  // The count-th root of the whole ratio: 440 to 880 Hz over 8820 samples multiplies by 2^(1/8820)
  // each time.
  const double glideStep =
      glides ? std::pow(tone.endFrequency / tone.frequency, 1.0 / static_cast<double>(count)) : 1;
  const bool steady = !glides && tone.vibratoHz <= 0;
  double glided = tone.frequency;
  // The fundamental as a rotating phasor (cos, sin); harmonics follow by complex products, so
  // a steady tone needs no sine per sample at all.
  double c = 1, s = 0;
  double stepCos = std::cos(kTwoPi * tone.frequency / kRate);
  double stepSin = std::sin(kTwoPi * tone.frequency / kRate);
  double modPhase = 0;
  for (int64_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double frequency = glided;
    if (tone.vibratoHz > 0)
      frequency *= 1.0 + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t);
    const double level = envelope.Next();
    double modCos = 1, modSin = 0;
    if (tone.fmRatio > 0) {
      const double modulation = tone.fmIndex * level * std::sin(kTwoPi * modPhase);
      modCos = std::cos(modulation);
      modSin = std::sin(modulation);
      modPhase += frequency * tone.fmRatio / kRate;
      modPhase -= std::floor(modPhase);
    }
    double value = 0;
    double hc = c, hs = s;
    for (size_t p = 0; p < tone.partials.size(); ++p) {
      // The limit is 19845 Hz at 44100: a 440 Hz tone keeps harmonic 45 (19800) and stops before
      // 46 (20240).
      if (frequency * static_cast<double>(p + 1) >= kRate * 0.45) break;  // clear of aliasing
      value += tone.partials[p] * (hs * modCos + hc * modSin);  // sin(k phase + modulation)
      // Multiplying by (c, s) adds the fundamental's phase, which turns harmonic k into k + 1.
      const double nextCos = hc * c - hs * s;
      hs = hs * c + hc * s;
      hc = nextCos;
    }
    if (tone.tremoloHz > 0)
      value *= 1.0 - tone.tremoloDepth * (0.5 + 0.5 * std::sin(kTwoPi * tone.tremoloHz * t));
    out[static_cast<size_t>(i)] = static_cast<float>(value * level * tone.gain);

    // Glide and vibrato change the step and not the phase, so the pitch moves without a jump in
    // the wave.
    if (!steady) {
      stepCos = std::cos(kTwoPi * frequency / kRate);
      stepSin = std::sin(kTwoPi * frequency / kRate);
    }
    const double nextC = c * stepCos - s * stepSin;
    s = s * stepCos + c * stepSin;
    c = nextC;
    if ((i & 1023) == 1023) {  // keep the phasor on the unit circle
      // Harmonic k is a k-fold product, so a drift in this length would reach it raised to the
      // k-th power.
      const double length = std::sqrt(c * c + s * s);
      c /= length;
      s /= length;
    }
    glided *= glideStep;
  }
  return out;
}

float EnvelopeLevel(const Envelope& envelope, double t, double length) {
  if (t <= 0 || t >= length) return 0.0f;
  // This is the curve EnvelopeCursor steps through, evaluated at one instant; change the two
  // together.
  const double attack = std::max(envelope.attack, kMinRamp);
  const double release = std::max(envelope.release, kMinRamp);
  double level = 1.0;
  if (t < attack) {
    level = Ramp(t / attack);
  } else if (envelope.decay > 0) {
    level = envelope.sustain + (1.0 - envelope.sustain) * std::exp(-(t - attack) / envelope.decay);
  }
  const double left = length - t;
  if (left < release) level *= Ramp(left / release);
  return static_cast<float>(level);
}

double NoteFrequency(int midiNote) {
  // Twelve semitones double the frequency: note 60 gives 440 * 2^(-9/12), about 261.6 Hz.
  return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

int64_t SampleCountOf(double seconds) {
  return static_cast<int64_t>(std::max(0.0, std::round(seconds * kRate)));
}

// A zero seed becomes 1 because xorshift maps zero to zero, which would make the noise a constant.
Track::Track(double seconds, bool looping, uint32_t seed)
    : samples_(static_cast<size_t>(SampleCountOf(seconds))),
      looping_(looping),
      noiseState_(seed ? seed : 1) {}

void Track::Add(int64_t index, float value) {
  const auto size = static_cast<int64_t>(samples_.size());
  if (size == 0) return;
  // In a 100-sample loop index 130 lands on 30. The remainder takes the sign of the index, so the
  // check below still has to drop negative ones.
  if (looping_) index %= size;
  if (index < 0 || index >= size) return;
  samples_[static_cast<size_t>(index)] += value;
}

float Track::NextNoise() {
  // xorshift32: cheap, and the same seed always gives the same burst.
  noiseState_ ^= noiseState_ << 13;
  noiseState_ ^= noiseState_ >> 17;
  noiseState_ ^= noiseState_ << 5;
  // The state runs from 1 to 2^32 - 1, so this gives about -1 to 1.
  return static_cast<float>(noiseState_) / 2147483648.0f - 1.0f;
}

void Track::AddNoise(double start, const NoiseBurst& burst) {
  const auto first = static_cast<int64_t>(std::round(start * kRate));
  const auto count = static_cast<int64_t>(std::round(std::max(0.0, burst.length) * kRate));
  EnvelopeCursor envelope(burst.envelope, count);
  const bool sweeps = burst.endCutoff > 0 && burst.endCutoff != burst.cutoff;
  // At 4000 Hz alpha is 1 - exp(-0.57), about 0.43: each sample moves `low` 43% of the way to the
  // noise.
  double alpha = 1.0 - std::exp(-kTwoPi * burst.cutoff / kRate);  // one-pole low-pass
  double low = 0;
  for (int64_t i = 0; i < count; ++i) {
    if (sweeps) {
      const double x = static_cast<double>(i) / static_cast<double>(count);
      alpha = 1.0 - std::exp(-kTwoPi * GlideFrequency(burst.cutoff, burst.endCutoff, x) / kRate);
    }
    // Drawn even for samples that Add drops, so a burst takes the same number of generator steps
    // wherever it starts.
    const double noise = NextNoise();
    low += alpha * (noise - low);
    const double value = burst.highPass ? noise - low : low;
    Add(first + i, static_cast<float>(value * envelope.Next() * burst.gain));
  }
}

void Track::AddSamples(double start, std::span<const float> sound) {
  const auto first = static_cast<int64_t>(std::round(start * kRate));
  for (size_t i = 0; i < sound.size(); ++i) Add(first + static_cast<int64_t>(i), sound[i]);
}

float Track::Peak() const {
  float peak = 0;
  const float* samples = samples_.data();
  for (size_t i = 0, n = samples_.size(); i < n; ++i) peak = std::max(peak, std::fabs(samples[i]));
  return peak;
}

void Track::Normalize(float peak) {
  const float loudest = Peak();
  if (loudest <= 0) return;
  const float scale = peak / loudest;
  for (float& sample : samples_) sample *= scale;
}

}  // namespace thumparo::synth
