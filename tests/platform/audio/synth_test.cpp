/*
 * Checks the synthesiser on plain sample values: envelope levels at chosen times, a rendered tone
 * against its closed formula, the wrap of a looping track, and noise repeated from a seed. No
 * engine takes part. Times are in seconds and become sample indices through
 * AudioClip::kSampleRate.
 */
#include "platform/audio/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace thumparo::synth {
namespace {

TEST(SynthTest, EnvelopesStartAndEndAtZeroHoweverShortTheirRamps) {
  const Envelope abrupt{0, 0, 1.0f, 0};  // asks for no ramps at all
  EXPECT_EQ(EnvelopeLevel(abrupt, 0.0, 0.1), 0.0f);
  // Half a millisecond in, the level must still be under a tenth, so a ramp asked to be 0 long is
  // given some length anyway.
  EXPECT_LT(EnvelopeLevel(abrupt, 0.0005, 0.1), 0.1f);
  EXPECT_FLOAT_EQ(EnvelopeLevel(abrupt, 0.05, 0.1), 1.0f);
  EXPECT_LT(EnvelopeLevel(abrupt, 0.0995, 0.1), 0.1f);
  EXPECT_EQ(EnvelopeLevel(abrupt, 0.1, 0.1), 0.0f);
}

TEST(SynthTest, ASteadyToneIsItsSineUnderItsEnvelopeFromStartToEnd) {
  Tone tone;
  tone.frequency = 440;
  tone.length = 2.0;
  tone.gain = 0.5f;
  tone.envelope = {0.01, 0.3, 0.5f, 0.2};
  const std::vector<float> samples = RenderTone(tone);
  // 2.0 s at 44100 samples a second.
  ASSERT_EQ(samples.size(), 88200u);
  double worst = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    const double t = static_cast<double>(i) / AudioClip::kSampleRate;
    const double expected = 0.5 * EnvelopeLevel(tone.envelope, t, tone.length) *
                            std::sin(2 * std::numbers::pi * 440 * t);
    worst = std::max(worst, std::fabs(samples[i] - expected));
  }
  EXPECT_LT(worst, 1e-3) << "no drift in pitch, phase or level over two seconds";
}

TEST(SynthTest, ALoopingTrackWrapsWhatOverhangsItsEnd) {
  Track track(0.1, true);
  Tone tone;
  tone.length = 0.05;
  track.AddTone(0.08, tone);  // 0.03 s of it fall past the end
  const auto& samples = track.Samples();
  float wrapped = 0;
  // The tone ends at 0.13 s in a track of 0.1 s, so 0.03 s, or 1323 samples, land at the front.
  // Index 2000, at about 0.045 s, lies between that wrapped tail and the tone's start at 0.08 s
  // and must stay silent.
  for (size_t i = 0; i < 1300; ++i) wrapped = std::max(wrapped, std::fabs(samples[i]));
  EXPECT_GT(wrapped, 0.1f);
  EXPECT_EQ(samples[2000], 0.0f);
}

TEST(SynthTest, TheSameSeedMakesTheSameNoise) {
  auto burst = [](uint32_t seed) {
    Track track(0.05, false, seed);
    track.AddNoise(0.0, {0.05, 0.5f, 3000, 0, false, {}});
    return track.Samples();
  };
  EXPECT_EQ(burst(5), burst(5));
  EXPECT_NE(burst(5), burst(6));
}

}  // namespace
}  // namespace thumparo::synth
