/*
 * Checks the game's sounds by their samples alone, without playing them. Each named clip is looked
 * up and measured over its whole length and at both edges, to bound its loudness, its clicks and
 * its duration. A second test builds another bank and compares it with the shared one, then
 * compares the shared clips with each other.
 */
#include "content/sound_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace thumparo {
namespace {

struct Loudness {
  float peak = 0;
  double rms = 0;
};

// Covers from up to but not including to, and an empty range gives zeros instead of dividing by
// zero. The squares are summed as double so that a long clip does not lose its small ones.
Loudness Measure(const AudioClip& clip, int64_t from, int64_t to) {
  Loudness loudness;
  double sum = 0;
  for (int64_t i = from; i < to; ++i) {
    const float sample = clip.Sample(i);
    loudness.peak = std::max(loudness.peak, std::fabs(sample));
    sum += static_cast<double>(sample) * sample;
  }
  loudness.rms = to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
  return loudness;
}

class GameSoundTest : public ::testing::TestWithParam<std::string_view> {};

TEST_P(GameSoundTest, IsAudibleUnclippedAndStartsAndEndsQuietly) {
  const AudioClipPtr clip = FindGameSound(GetParam());
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), GetParam());
  const int64_t count = clip->SampleCount();
  ASSERT_GT(count, 0);
  const Loudness whole = Measure(*clip, 0, count);
  EXPECT_GT(whole.rms, 0.03) << "non-silent";
  EXPECT_LT(whole.peak, 0.95f) << "no clipping";

  // Integer division: at 44100 samples a second this is 22 samples.
  constexpr int64_t kEdge = AudioClip::kSampleRate / 2000;  // half a millisecond
  EXPECT_LT(std::fabs(clip->Sample(0)), 0.01f);
  EXPECT_LT(std::fabs(clip->Sample(count - 1)), 0.01f);
  // The limit scales with the clip's own peak: a clip peaking at 0.5 must stay below 0.1 at its
  // edges.
  EXPECT_LT(Measure(*clip, 0, kEdge).peak, 0.2f * whole.peak) << "no click at the start";
  EXPECT_LT(Measure(*clip, count - kEdge, count).peak, 0.2f * whole.peak) << "nor at the end";

  if (GetParam() == "bgMusic") {
    EXPECT_GE(clip->Duration(), 8.0);
    EXPECT_LE(clip->Duration(), 16.0);
  } else {
    EXPECT_LE(clip->Duration(), 2.0) << "cues are short";
  }
}

INSTANTIATE_TEST_SUITE_P(Bank, GameSoundTest, ::testing::ValuesIn(GameSoundNames()),
                         [](const auto& named) { return std::string(named.param); });

TEST(SoundBankTest, EveryClipHasItsOwnSoundAndTheBankIsTheSameEveryRun) {
  const SoundBank fresh = MakeSoundBank();
  const auto kept = GameSoundList();
  ASSERT_EQ(kept.size(), GameSoundNames().size());
  const auto samples = [](const AudioClipPtr& clip) {
    const auto view = clip->FloatSamples();
    return std::vector<float>(view.begin(), view.end());
  };
  // Exact equality, with no tolerance, so generation has to be fully repeatable; two clips stand
  // for the bank.
  EXPECT_EQ(samples(fresh.confettinBlast), samples(GameSounds().confettinBlast));
  EXPECT_EQ(samples(fresh.bgMusic), samples(GameSounds().bgMusic));
  for (size_t a = 0; a < kept.size(); ++a)
    for (size_t b = a + 1; b < kept.size(); ++b)
      EXPECT_NE(samples(kept[a]), samples(kept[b])) << kept[a]->Name() << " " << kept[b]->Name();
}

}  // namespace
}  // namespace thumparo
