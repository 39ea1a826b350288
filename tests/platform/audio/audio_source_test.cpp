/*
 * Checks how audio sources start, mix and end voices in the engine's audio system. A source's Play
 * and PlayOneShot add voices and leave a play record; stepping the engine moves the voices on in
 * real time, and the mix list reads each source's current settings. Most tests run on the default
 * null device and look at voices and records. Where the output itself matters, a recording device
 * is swapped in to capture what each step hands over.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_system.h"
#include "support/recorder.h"

namespace thumparo {
namespace {

using testing::StepFrames;

// A flat tone whose sample count is the length times the sample rate, cut to a whole number. At 60
// frames a second, 0.1 s lasts 6 frames.
AudioClipPtr Beep(const char* name, double seconds, float level = 0.25f) {
  return AudioClip::FromFloat(
      name, std::vector<float>(static_cast<size_t>(seconds * AudioClip::kSampleRate), level));
}

// What the desktop device would be handed each step.
class RecordingDevice : public AudioDevice {
 public:
  // Kept outside the device because the audio system takes ownership of the device. It must stay
  // alive for as long as the engine is stepped.
  struct Shared {
    int64_t frames = 0;
    std::vector<MixVoice> lastVoices;
    int plays = 0;
  };
  explicit RecordingDevice(Shared& shared) : shared_(shared) {}
  void Played(const PlayRecord&) override { ++shared_.plays; }
  void Render(std::span<const MixVoice> voices, int64_t frames) override {
    shared_.frames += frames;
    // Copied, since a span does not own its voices. The clip pointers inside stay raw, so the test
    // has to keep the clips alive.
    shared_.lastVoices.assign(voices.begin(), voices.end());
  }

 private:
  Shared& shared_;
};

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() : source(engine.CreateObject("Speaker").AddComponent<AudioSource>()) {}

  std::vector<MixVoice> Mix() { return engine.GetAudio().MixList(); }

  // Declared before the source, because members are initialised in this order and the source is
  // created from the engine, which owns it.
  Engine engine;
  AudioSource& source;
  AudioClipPtr shortClip = Beep("short", 0.1);
  AudioClipPtr longClip = Beep("long", 1.0);
};

TEST_F(AudioSourceTest, OneShotsOverlapAndPlayRestartsOnlyItsOwnVoice) {
  source.clip = longClip;
  source.Play();
  StepFrames(engine, 12);  // 0.2 s
  source.PlayOneShot(shortClip);
  source.PlayOneShot(shortClip, 0.5f);
  // One main voice and two one-shots. The count is still three after the second Play, so that call
  // replaced the main voice and did not add one.
  ASSERT_EQ(engine.GetAudio().Voices().size(), 3u);

  source.Play();  // from the start again; the one-shots go on
  const auto& voices = engine.GetAudio().Voices();
  ASSERT_EQ(voices.size(), 3u);
  EXPECT_EQ(engine.GetAudio().MainVoice(source)->position, 0);
  EXPECT_EQ(std::count_if(voices.begin(), voices.end(), [](auto& v) { return v.oneShot; }), 2);

  const auto& plays = engine.GetAudio().Plays();
  // The records outnumber the voices: the first Play is still listed although its voice was
  // replaced.
  ASSERT_EQ(plays.size(), 4u);
  EXPECT_EQ(plays[1].clip, "short");
  EXPECT_TRUE(plays[1].oneShot);
  EXPECT_FLOAT_EQ(plays[2].volumeScale, 0.5f);
  EXPECT_EQ(plays[3].source, "Speaker");
  EXPECT_NEAR(plays[3].gameTime, 0.2, 1e-6);
}

TEST_F(AudioSourceTest, TheRecordKeepsTheNewestPlaysOldestFirst) {
  const size_t kept = NullAudioDevice::kKeptPlays;
  for (size_t i = 0; i < kept + 5; ++i) {
    // The volume serves as a serial number, running from 0 to kept + 4.
    source.volume = static_cast<float>(i);  // tells the plays apart
    source.PlayOneShot(i % 2 ? shortClip : longClip);
  }
  const auto& plays = engine.GetAudio().Plays();
  ASSERT_EQ(plays.size(), kept);
  // Five plays too many push out numbers 0 to 4, so the oldest left is 5, which is odd and
  // therefore the short clip.
  EXPECT_FLOAT_EQ(plays[0].volume, 5.0f);
  EXPECT_EQ(plays[0].clip, "short");
  EXPECT_FLOAT_EQ(plays.back().volume, static_cast<float>(kept + 4));
  // One below the oldest volume kept, so the first comparison expects 5.
  float previous = 4;
  for (const PlayRecord& play : plays) {
    ASSERT_FLOAT_EQ(play.volume, previous + 1) << "in order";
    previous = play.volume;
  }
}

TEST_F(AudioSourceTest, PlayingEndsWithTheClipInRealTimeButLoopsGoOn) {
  source.PlayOneShot(shortClip);
  engine.GetTime().timeScale = 0;  // paused games still sound
  EXPECT_TRUE(source.IsPlaying());
  // Five frames are 0.083 s and seven are 0.117 s. The checks stay clear of frame 6, where the
  // clip ends exactly and rounding could decide.
  StepFrames(engine, 5);
  EXPECT_TRUE(source.IsPlaying());
  StepFrames(engine, 2);  // 7 frames: past 0.1 s
  EXPECT_FALSE(source.IsPlaying());

  source.clip = shortClip;
  source.loop = true;
  source.Play();
  // 20 frames are 0.333 s, or three rounds of the clip and about 0.033 s into the fourth.
  StepFrames(engine, 20);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_LT(source.PlaybackSeconds(), 0.1) << "wrapped back into the clip";
  // The flag is read while the voice runs, not fixed at Play, so clearing it needs no new call.
  source.loop = false;
  StepFrames(engine, 7);
  EXPECT_FALSE(source.IsPlaying()) << "stopping the loop lets the clip run out";
}

TEST_F(AudioSourceTest, MuteAndVolumeAreReadWhenMixedSoMusicResumesWhereItIs) {
  source.clip = longClip;
  source.loop = true;
  source.mute = true;
  source.Play();
  // A play record is a snapshot of the source at the call; unmuting later does not rewrite it.
  EXPECT_TRUE(engine.GetAudio().Plays().back().muted) << "recorded as it was asked";
  StepFrames(engine, 30);
  EXPECT_EQ(Mix().at(0).gain, 0.0f);
  const int64_t position = Mix().at(0).position;
  // Half a second has passed, so a third of a second's samples leaves ample room for rounding.
  EXPECT_GT(position, AudioClip::kSampleRate / 3) << "muted music keeps running";

  source.mute = false;
  source.volume = 0.4f;
  EXPECT_FLOAT_EQ(Mix().at(0).gain, 0.4f);
  EXPECT_EQ(Mix().at(0).position, position) << "heard again where it is";
  source.volume = 3.0f;
  // The gain is capped at 1, though the source's own volume may be set higher.
  EXPECT_FLOAT_EQ(Mix().at(0).gain, 1.0f);
}

TEST_F(AudioSourceTest, TheDeviceIsHandedEverySampleOfRealTime) {
  RecordingDevice::Shared seen;
  engine.GetAudio().SetOutput(std::make_unique<RecordingDevice>(seen));
  source.PlayOneShot(longClip);
  StepFrames(engine, 60);
  EXPECT_EQ(seen.plays, 1);
  // Dropping the fraction at each of 60 steps could lose nearly 60 samples, so a tolerance of one
  // catches it.
  EXPECT_NEAR(static_cast<double>(seen.frames), AudioClip::kSampleRate, 1.0)
      << "fractions of a sample are carried, not lost";
  // The clip lasts the whole second, so its voice is still in the list handed over in the last
  // step.
  ASSERT_EQ(seen.lastVoices.size(), 1u);
  EXPECT_EQ(seen.lastVoices[0].clip, longClip.get());
}

TEST_F(AudioSourceTest, DisabledSourcesCannotPlayAndStopWhatTheyPlayed) {
  source.PlayOneShot(nullptr);
  source.Play();  // no clip
  EXPECT_EQ(engine.GetLog().Count("AudioSource on \"Speaker\" has no clip; Play ignored"), 1);
  EXPECT_TRUE(engine.GetLog().ContainsFragment("PlayOneShot ignored"));

  source.PlayOneShot(longClip);
  source.SetEnabled(false);
  EXPECT_FALSE(source.IsPlaying());
  source.PlayOneShot(longClip);
  EXPECT_TRUE(engine.GetLog().ContainsFragment("is not active"));
  // Only the play made while the source was enabled is recorded; the refused calls leave a log
  // line and no record.
  EXPECT_EQ(engine.GetAudio().Plays().size(), 1u);

  source.SetEnabled(true);
  source.PlayOneShot(longClip);
  // The source reference dangles after this, so the checks below go through the engine alone.
  engine.DestroyImmediate(source.Object());
  StepFrames(engine, 1);
  EXPECT_TRUE(engine.GetAudio().Voices().empty()) << "a destroyed source's voices go with it";
}

// A made-in-code sound is made when its samples are first read: playing it on the null device
// never does, yet its voice ends on time; the desktop device's mix makes it once.
TEST_F(AudioSourceTest, ADeferredClipIsMadeOnlyWhenItsSamplesAreRead) {
  int made = 0;
  const AudioClipPtr deferred =
      AudioClip::Deferred("deferred", AudioClip::kSampleRate / 10, [&made] {
        ++made;
        return std::vector<float>(10, 0.5f);  // short of its length: padded with silence
      });
  source.PlayOneShot(deferred);
  StepFrames(engine, 5);
  EXPECT_TRUE(source.IsPlaying());
  StepFrames(engine, 2);  // past 0.1 s
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(made, 0) << "the null device never reads the samples";

  // The second half repeats the play on a device whose voices get mixed, so the samples are needed
  // at last.
  RecordingDevice::Shared seen;
  engine.GetAudio().SetOutput(std::make_unique<RecordingDevice>(seen));
  source.PlayOneShot(deferred);
  StepFrames(engine, 1);
  std::vector<float> mixed(8);
  MixVoices(seen.lastVoices, 1, mixed);
  // Just the first ten samples are 0.5, so the voice must have been handed over at or near its
  // start, before the step moved it on.
  EXPECT_FLOAT_EQ(mixed[0], 0.5f);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(deferred->FloatSamples().size(), static_cast<size_t>(deferred->SampleCount()));
  // The first sample past the ten that were made, and so the start of the padding.
  EXPECT_EQ(deferred->Sample(10), 0.0f);
  EXPECT_EQ(made, 1) << "made once";
}

TEST(AudioSourceWakeTest, PlayOnAwakeStartsWhenTheSourceBecomesActive) {
  Engine engine;
  SceneObject& object = engine.CreateObject("Music");
  // Inactive before the component is added, so the clip and the flag are in place by the time the
  // source wakes.
  object.SetActive(false);
  auto& music = object.AddComponent<AudioSource>();
  music.clip = Beep("tune", 2.0);
  music.playOnAwake = true;
  EXPECT_FALSE(music.IsPlaying());
  object.SetActive(true);
  EXPECT_TRUE(music.IsPlaying());
  object.SetActive(false);
  // Deactivating the object removes its voices at once, without a step.
  EXPECT_TRUE(engine.GetAudio().Voices().empty());
}

}  // namespace
}  // namespace thumparo
