#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include "frontend/audio_feeder.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"

namespace thumparo {
namespace {

constexpr int kRate = AudioClip::kSampleRate;
constexpr int64_t kPull = AheadAudioOutput::kDeviceFrames;

AudioClipPtr Level(const char* name, float value, double seconds) {
  return AudioClip::FromFloat(name,
                              std::vector<float>(static_cast<size_t>(seconds * kRate), value));
}

// A saw that never reaches 0: a skip or a repeat breaks its steps, a gap shows as 0.
constexpr int kSawPeriod = 100;
float Saw(int64_t i) {
  return 0.1f + static_cast<float>(i % kSawPeriod) * 0.005f;
}
AudioClipPtr SawClip(double seconds) {
  std::vector<float> samples(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = Saw(static_cast<int64_t>(i));
  return AudioClip::FromFloat("saw", std::move(samples));
}

// The game and a simulated sound device side by side on one clock of simulated seconds: the
// device pulls 512 frames each time its own clock (which may run fast or slow) has played them,
// the game steps by the time its frames take, stalled frames included.
struct Output : ::testing::Test {
  Engine engine;
  AudioRing ring{AheadAudioOutput::kRingFrames};
  std::vector<float> heard;  // the left channel, as the device played it
  double clock = 0;          // simulated seconds
  double nextPull = 0;
  double deviceSpeed = 1;

  Output() {
    engine.GetAudio().SetOutput(
        std::make_unique<AheadAudioOutput>(std::make_unique<RingSink>(ring)));
  }
  AudioSource& Source(const char* name) {
    return engine.CreateObject(name).AddComponent<AudioSource>();
  }
  void Pull() {
    std::vector<float> chunk(static_cast<size_t>(kPull) * kAudioChannels);
    ring.Read(chunk);
    for (size_t i = 0; i < chunk.size(); i += kAudioChannels) {
      ASSERT_EQ(chunk[i], chunk[i + 1]);  // both channels alike
      heard.push_back(chunk[i]);
    }
  }
  // Lets the device play until `seconds` on the clock.
  void PlayUntil(double seconds) {
    while (nextPull <= seconds) {
      Pull();
      nextPull += static_cast<double>(kPull) / (kRate * deviceSpeed);
    }
    clock = seconds;
  }
  // One game frame that takes `seconds`: the device plays meanwhile, then the game steps.
  void Frame(double seconds) {
    PlayUntil(clock + seconds);
    engine.Step(static_cast<float>(seconds));
  }
};

struct Load {
  const char* name;
  double frameSeconds;
  double hitchSeconds;  // one frame in `hitchEvery` takes this long
  int hitchEvery;
  double deviceSpeed;  // the device's clock against the game's
};

void PrintTo(const Load& load, std::ostream* out) {
  *out << load.name;
}

struct LoadedMachine : Output, ::testing::WithParamInterface<Load> {};

TEST_P(LoadedMachine, MusicPlaysOnWithoutAGapASkipOrARepeat) {
  const Load load = GetParam();
  deviceSpeed = load.deviceSpeed;
  AudioSource& music = Source("Music");
  music.clip = SawClip(1.0);
  music.loop = true;
  music.Play();
  engine.Step(0);  // the tune is mixed before the device starts
  for (int frame = 1; clock < 6.0; ++frame)
    Frame(frame % load.hitchEvery == 0 ? load.hitchSeconds : load.frameSeconds);

  EXPECT_EQ(ring.StarvedFrames(), 0);
  ASSERT_GT(heard.size(), static_cast<size_t>(5 * kRate));
  for (size_t i = 0; i < heard.size(); ++i) {
    ASSERT_NEAR(heard[i], Saw(static_cast<int64_t>(i)), 1e-6f) << "at frame " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Feeding, LoadedMachine,
    ::testing::Values(Load{"SixtyFpsWithHitchesOf100Ms", 1.0 / 60, 0.1, 20, 1.0},
                      Load{"ThirtyFpsWithHitchesOf180Ms", 1.0 / 30, 0.18, 7, 1.0},
                      Load{"DeviceClockFast", 1.0 / 60, 0.1, 11, 1.003},
                      Load{"DeviceClockSlow", 1.0 / 144, 0.12, 50, 0.997},
                      Load{"EveryFrameSlow", 0.09, 0.09, 1, 1.0}),
    [](const ::testing::TestParamInfo<Load>& run) { return std::string(run.param.name); });

TEST_F(Output, ASoundIsHeardAtTheDevicesNextPullAfterItsFrame) {
  AudioSource& sounds = Source("Sounds");
  for (int i = 0; i < 30; ++i) Frame(1.0 / 60);
  const int64_t due = ring.ReadFrame();  // where the device reads next
  sounds.PlayOneShot(Level("blip", 0.25f, 0.05));
  engine.Step(0);
  PlayUntil(clock + 0.1);
  const auto first = std::find_if(heard.begin(), heard.end(), [](float s) { return s != 0.0f; });
  ASSERT_NE(first, heard.end());
  EXPECT_EQ(first - heard.begin(), due);
  // Whole, and no longer than its clip.
  EXPECT_EQ(std::count(heard.begin(), heard.end(), 0.25f), static_cast<long>(0.05 * kRate));
}

TEST_F(Output, MuteVolumeAndStopOverrideWhatWasMixedAhead) {
  AudioSource& music = Source("Music");
  music.clip = Level("music", 0.4f, 0.02);
  music.loop = true;
  music.Play();
  for (int i = 0; i < 10; ++i) Frame(1.0 / 60);
  ASSERT_NEAR(heard.back(), 0.4f, 1e-6f);

  const auto nextPull = [&] {
    engine.Step(0);
    const size_t from = heard.size();
    Pull();
    return std::vector<float>(heard.begin() + static_cast<long>(from), heard.end());
  };
  music.mute = true;
  for (float sample : nextPull()) ASSERT_EQ(sample, 0.0f);
  music.mute = false;
  music.volume = 0.5f;
  for (float sample : nextPull()) ASSERT_NEAR(sample, 0.2f, 1e-6f);
  music.Stop();
  for (float sample : nextPull()) ASSERT_EQ(sample, 0.0f);
}

TEST_F(Output, OneShotsOverlapAndEachPlaysOutByTheDevicesClock) {
  deviceSpeed = 0.97;  // the game lets the sounds go before the device has played them
  AudioSource& sounds = Source("Sounds");
  sounds.PlayOneShot(Level("a", 0.2f, 0.1));
  sounds.PlayOneShot(Level("b", 0.3f, 0.05));
  for (int i = 0; i < 30; ++i) Frame(1.0 / 60);
  EXPECT_EQ(
      std::count_if(heard.begin(), heard.end(), [](float s) { return std::abs(s - 0.5f) < 1e-6f; }),
      static_cast<long>(0.05 * kRate));
  EXPECT_EQ(
      std::count_if(heard.begin(), heard.end(), [](float s) { return std::abs(s - 0.2f) < 1e-6f; }),
      static_cast<long>(0.05 * kRate));
  EXPECT_EQ(heard.back(), 0.0f);
}

TEST(AudioRingTest, SilenceWhereNothingWasWrittenAndNothingPastItsCapacity) {
  AudioRing ring(8);
  std::vector<float> ones(2 * 12, 1.0f);
  ring.Write(2, ones);  // frames 2..9 fit; 10.. lie past a capacity ahead of the reader
  EXPECT_EQ(ring.WrittenEnd(), 8);
  std::vector<float> out(2 * 10);
  ring.Read(out);
  const std::vector<float> expected{0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0};
  EXPECT_EQ(out, expected);
  EXPECT_EQ(ring.StarvedFrames(), 2);  // frames 8 and 9: frames 0 and 1 were filled with silence
}

}  // namespace
}  // namespace thumparo
