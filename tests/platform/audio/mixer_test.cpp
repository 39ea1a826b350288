/*
 * Checks the mixer's arithmetic directly, with no engine or device. Each test builds small clips,
 * lists voices by clip, position, gain and loop flag, and compares the output buffer with sums
 * worked out by hand. The voices are scaled and added, the sum goes through the limiter, and the
 * result replaces what the buffer held. Positions are given in the voices, so nothing carries over
 * between calls.
 */
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/audio_clip.h"

namespace thumparo {
namespace {

AudioClipPtr Constant(float level, int samples) {
  return AudioClip::FromFloat("constant", std::vector<float>(static_cast<size_t>(samples), level));
}

std::vector<float> Mix(const std::vector<MixVoice>& voices, int frames, int channels = 1) {
  // Filled with 99 so that a sample the mixer skipped, or added to without clearing, shows up. The
  // buffer holds one value per channel for each frame.
  std::vector<float> out(static_cast<size_t>(frames * channels), 99.0f);
  MixVoices(voices, channels, out);
  return out;
}

// An empty list of gains means no voices at all.
struct MixCase {
  const char* name;
  std::vector<float> gains;  // one constant 0.2 voice per gain
  float expected;
};

class MixLevelTest : public ::testing::TestWithParam<MixCase> {};

TEST_P(MixLevelTest, SumsTheVoicesAtTheirGains) {
  // Eight samples for a mix of four, so the clip's end plays no part here.
  const AudioClipPtr clip = Constant(0.2f, 8);
  std::vector<MixVoice> voices;
  for (float gain : GetParam().gains) voices.push_back({clip.get(), 0, gain, false});
  // Two voices at full gain give 0.2 + 0.2 = 0.4, quiet enough for the limiter to leave alone.
  for (float sample : Mix(voices, 4)) EXPECT_NEAR(sample, GetParam().expected, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Cases, MixLevelTest,
                         ::testing::Values(MixCase{"NothingPlayingIsSilence", {}, 0.0f},
                                           MixCase{
                                               "TwoOneShotsOverlapAndAddUp", {1.0f, 1.0f}, 0.4f},
                                           MixCase{"AMutedSourceAddsSilence", {1.0f, 0.0f}, 0.2f},
                                           MixCase{"VolumeScales", {0.5f}, 0.1f}),
                         [](const auto& named) { return std::string(named.param.name); });

TEST(MixerTest, LoudSumsAreLimitedSmoothlyAndNeverClip) {
  const AudioClipPtr clip = Constant(0.9f, 4);
  // 6 x 0.9 = 5.4, which has to come out above 0.95 and no higher than 1.
  std::vector<MixVoice> voices(6, MixVoice{clip.get(), 0, 1.0f, false});  // 5.4 unlimited
  for (float sample : Mix(voices, 4)) {
    EXPECT_LE(sample, 1.0f);
    EXPECT_GT(sample, 0.95f);
  }
  EXPECT_FLOAT_EQ(Limit(0.5f), 0.5f) << "quiet mixes pass untouched";
  // The limiter treats both signs alike, so a loud wave is not pushed to one side.
  EXPECT_FLOAT_EQ(Limit(-0.9f), -Limit(0.9f));
  float previous = 0;
  // Walks up in steps of 0.01: a louder input may give the same output, but not a quieter one.
  for (float x = 0.0f; x < 4.0f; x += 0.01f) {
    EXPECT_GE(Limit(x), previous) << "the limiter never folds back, at " << x;
    previous = Limit(x);
  }
}

TEST(MixerTest, StartsAtTheVoicePositionAndStopsOrWrapsAtTheEnd) {
  const AudioClipPtr ramp = AudioClip::FromFloat("ramp", {0.1f, 0.2f, 0.3f});
  // Starting at index 1 leaves 0.2 and 0.3, then silence. The looped voice starts at index 2,
  // plays 0.3 and wraps to 0.1.
  const auto once = Mix({{ramp.get(), 1, 1.0f, false}}, 4);
  EXPECT_EQ(once, (std::vector<float>{0.2f, 0.3f, 0.0f, 0.0f}));
  const auto looped = Mix({{ramp.get(), 2, 1.0f, true}}, 4);
  EXPECT_EQ(looped, (std::vector<float>{0.3f, 0.1f, 0.2f, 0.3f}));
}

TEST(MixerTest, MonoVoicesSoundOnEveryChannelAndInt16ClipsMixToo) {
  // 16384 is half of 32768, so the 16-bit samples become exactly 0.5 and -0.5 and can be compared
  // without a tolerance.
  const AudioClipPtr shorts = AudioClip::FromInt16("shorts", {16384, -16384});
  const auto stereo = Mix({{shorts.get(), 0, 1.0f, false}}, 2, 2);
  EXPECT_EQ(stereo, (std::vector<float>{0.5f, 0.5f, -0.5f, -0.5f}));
  // A voice without a clip is skipped and adds silence.
  EXPECT_EQ(Mix({{nullptr, 0, 1.0f, false}}, 2), (std::vector<float>{0.0f, 0.0f}));
  std::vector<float> none(3, 7.0f);
  MixVoices({}, 0, none);
  EXPECT_EQ(none, (std::vector<float>(3, 0.0f))) << "no channels: silence, not garbage";
}

}  // namespace
}  // namespace thumparo
