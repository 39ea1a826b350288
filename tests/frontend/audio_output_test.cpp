#include <gtest/gtest.h>

#include <vector>

#include "frontend/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"

namespace thumparo {
namespace {

// Stands in for the sound device: keeps what is queued and reports a steady queue level.
class RecordingSink final : public AudioSink {
 public:
  explicit RecordingSink(std::vector<float>& samples, int64_t& level)
      : samples_(samples), level_(level) {}
  int64_t QueuedFrames() const override { return level_; }
  void Queue(std::span<const float> interleaved) override {
    samples_.insert(samples_.end(), interleaved.begin(), interleaved.end());
  }

 private:
  std::vector<float>& samples_;
  int64_t& level_;
};

AudioClipPtr Level(const char* name, float value, double seconds) {
  return AudioClip::FromFloat(name,
                              std::vector<float>(static_cast<size_t>(seconds * 44100), value));
}

struct Output : ::testing::Test {
  Engine engine;
  std::vector<float> samples;
  int64_t queued = QueuedAudioOutput::kTargetFrames;  // the device keeps up

  Output() {
    engine.GetAudio().SetOutput(
        std::make_unique<QueuedAudioOutput>(std::make_unique<RecordingSink>(samples, queued)));
  }
  AudioSource& Source(const char* name) {
    return engine.CreateObject(name).AddComponent<AudioSource>();
  }
  // One frame of sound (1/64 s: 689 samples and a bit): what the device got.
  std::vector<float> Frame(double seconds = 1.0 / 64) {
    samples.clear();
    engine.Step(seconds);
    return samples;
  }
};

TEST_F(Output, OneShotsOverlapOnBothChannels) {
  AudioSource& source = Source("Sounds");
  source.PlayOneShot(Level("a", 0.2f, 1.0));
  source.PlayOneShot(Level("b", 0.3f, 1.0));
  const std::vector<float> frame = Frame();
  ASSERT_EQ(frame.size(), 2u * 689);  // stereo
  EXPECT_NEAR(frame.front(), 0.5f, 1e-6f);
  EXPECT_NEAR(frame[1], 0.5f, 1e-6f);
  EXPECT_NEAR(frame.back(), 0.5f, 1e-6f);
}

TEST_F(Output, MuteAndVolumeActOnWhatIsAlreadyPlaying) {
  AudioSource& music = Source("Music");
  music.clip = Level("music", 0.4f, 0.02);
  music.loop = true;
  music.Play();
  EXPECT_NEAR(Frame().front(), 0.4f, 1e-6f);

  music.mute = true;
  for (float sample : Frame()) ASSERT_EQ(sample, 0.0f);

  music.mute = false;
  music.volume = 0.5f;
  // Heard again where it is, past its first round of the loop.
  const std::vector<float> frame = Frame();
  EXPECT_NEAR(frame.front(), 0.2f, 1e-6f);
  EXPECT_NEAR(frame.back(), 0.2f, 1e-6f);
}

TEST_F(Output, ASoundEndsInSilenceWhereItsClipEnds) {
  Source("Sounds").PlayOneShot(Level("blip", 0.25f, 0.01));  // 441 samples
  const std::vector<float> frame = Frame();
  EXPECT_NEAR(frame[2 * 440], 0.25f, 1e-6f);
  EXPECT_EQ(frame[2 * 441], 0.0f);
  for (float sample : Frame()) ASSERT_EQ(sample, 0.0f);
}

TEST_F(Output, AStarvedDeviceGetsSilenceFirstAndAFullOneIsTrimmed) {
  Source("Sounds").PlayOneShot(Level("tone", 0.5f, 2.0));
  queued = 0;  // the device ran dry: lead in so it has the target again
  std::vector<float> frame = Frame();
  ASSERT_EQ(frame.size(), 2u * QueuedAudioOutput::kTargetFrames);
  EXPECT_EQ(frame.front(), 0.0f);
  EXPECT_NEAR(frame.back(), 0.5f, 1e-6f);

  queued = QueuedAudioOutput::kHighFrames + 1;  // far ahead of the device: nothing more now
  EXPECT_TRUE(Frame().empty());
}

}  // namespace
}  // namespace thumparo
