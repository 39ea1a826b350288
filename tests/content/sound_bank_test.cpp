#include "content/sound_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>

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
  EXPECT_EQ(samples(fresh.confettiBurst), samples(GameSounds().confettiBurst));
  EXPECT_EQ(samples(fresh.bgMusic), samples(GameSounds().bgMusic));
  for (size_t a = 0; a < kept.size(); ++a)
    for (size_t b = a + 1; b < kept.size(); ++b)
      EXPECT_NE(samples(kept[a]), samples(kept[b])) << kept[a]->Name() << " " << kept[b]->Name();
}

// What an ear tells sounds apart by: where the energy lies across eight octave bands, how the
// loudness rises and falls over the sound's length, and how long it lasts.
struct Signature {
  std::array<double, 8> bands{};      // shares of the energy, summing to 1
  std::array<double, 10> envelope{};  // loudness in tenths of the sound, the loudest at 1
  double seconds = 0;
};

void Fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t length = 2; length <= n; length <<= 1) {
    const std::complex<double> step = std::polar(1.0, -2 * M_PI / static_cast<double>(length));
    for (size_t i = 0; i < n; i += length) {
      std::complex<double> w = 1;
      for (size_t k = 0; k < length / 2; ++k, w *= step) {
        const std::complex<double> u = a[i + k], v = a[i + k + length / 2] * w;
        a[i + k] = u + v;
        a[i + k + length / 2] = u - v;
      }
    }
  }
}

Signature SignatureOf(const AudioClip& clip) {
  Signature signature;
  const int64_t count = clip.SampleCount();
  signature.seconds = clip.Duration();
  constexpr size_t kWindow = 1024;
  const double binHz = static_cast<double>(AudioClip::kSampleRate) / kWindow;
  std::vector<std::complex<double>> frame(kWindow);
  for (int64_t start = 0; start + static_cast<int64_t>(kWindow) <= count; start += kWindow / 2) {
    for (size_t i = 0; i < kWindow; ++i) {
      const double hann = 0.5 - 0.5 * std::cos(2 * M_PI * static_cast<double>(i) / kWindow);
      frame[i] = hann * clip.Sample(start + static_cast<int64_t>(i));
    }
    Fft(frame);
    for (size_t k = 1; k < kWindow / 2; ++k) {
      // Bands an octave wide from 125 Hz up; the lowest takes everything below.
      const double octave = std::log2(static_cast<double>(k) * binHz / 125.0);
      const size_t band = std::clamp<int>(static_cast<int>(std::floor(octave)) + 1, 0, 7);
      signature.bands[band] += std::norm(frame[k]);
    }
  }
  double total = 0;
  for (double energy : signature.bands) total += energy;
  for (double& energy : signature.bands) energy /= total;
  const int64_t tenth = count / 10;
  double loudest = 0;
  for (int part = 0; part < 10; ++part) {
    double sum = 0;
    for (int64_t i = part * tenth; i < (part + 1) * tenth; ++i)
      sum += clip.Sample(i) * clip.Sample(i);
    signature.envelope[part] = std::sqrt(sum / static_cast<double>(tenth));
    loudest = std::max(loudest, signature.envelope[part]);
  }
  for (double& level : signature.envelope) level /= loudest;
  return signature;
}

// 0 for the same sound; a difference in every band, tenth and length adds up.
double Distance(const Signature& a, const Signature& b) {
  double spectrum = 0;
  for (size_t i = 0; i < a.bands.size(); ++i) spectrum += std::fabs(a.bands[i] - b.bands[i]);
  double shape = 0;
  for (size_t i = 0; i < a.envelope.size(); ++i) shape += std::fabs(a.envelope[i] - b.envelope[i]);
  return spectrum + shape / static_cast<double>(a.envelope.size()) +
         std::fabs(std::log(a.seconds / b.seconds));
}

TEST(SoundBankTest, TheRunsFeedbackSoundsDifferInSpectrumOrEnvelope) {
  // Crowd pickup, wrong colour, gate, wall, lava, a blow on the boss and one on the player.
  const std::vector<std::string_view> events = {"collectingHuman", "wrongColor", "colorChange",
                                                "brickWall",       "lavaBurn",   "punching",
                                                "blowTaken"};
  std::vector<Signature> signatures;
  for (std::string_view name : events) signatures.push_back(SignatureOf(*FindGameSound(name)));
  // A sound measures 0 against itself; the events' sounds lie well apart: their nearest pair
  // measures about 0.9, while the power-up's rising sweep and the power-down's falling one, a
  // voice told apart by its direction only, measure about 0.4.
  EXPECT_EQ(Distance(signatures[0], SignatureOf(*MakeSoundBank().collectingHuman)), 0);
  for (size_t a = 0; a < events.size(); ++a)
    for (size_t b = a + 1; b < events.size(); ++b)
      EXPECT_GT(Distance(signatures[a], signatures[b]), 0.75) << events[a] << " " << events[b];
}

}  // namespace
}  // namespace thumparo
