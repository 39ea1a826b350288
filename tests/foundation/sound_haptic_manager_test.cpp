/*
 * Drives SoundHapticManager inside a real Engine and observes it from outside, through the audio
 * play log, the mix list, the stored preferences and a replaceable vibrator. The fixture wires one
 * source for effects and one for looping music, and the music is already playing when a test
 * starts, so play counts include it. Cues go to the effects source as one-shots, while muting
 * covers both sources. Stored settings are consulted when a cue or buzz is requested, which lets a
 * test change them between calls.
 */
#include "foundation/sound_haptic_manager.h"

#include <gtest/gtest.h>

#include "foundation/pref_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/bridge/platform_services.h"
#include "platform/prefs/preferences_store.h"
#include "support/recorder.h"

namespace thumparo {
namespace {

using testing::StepFrames;

// Every sample is a constant 0.3, so a playing clip is never silent by its own content. The
// default 0.5 seconds gives half of kSampleRate samples.
AudioClipPtr Clip(const std::string& name, double seconds = 0.5) {
  return AudioClip::FromFloat(
      name, std::vector<float>(static_cast<size_t>(seconds * AudioClip::kSampleRate), 0.3f));
}

// A manager as the essentials holder carries it, with small clips named after their fields.
class SoundHapticManagerTest : public ::testing::Test {
 protected:
  // The music is started before the manager is used, so the play log holds one record before the
  // first cue. Both sources sit on children of the manager's object and are assigned by hand, as
  // are the clips.
  SoundHapticManagerTest() {
    SceneObject& object = engine.CreateObject("SoundHapticManager");
    manager = &object.AddComponent<SoundHapticManager>();
    effects = &engine.CreateObject("Effects", &object.GetTransform()).AddComponent<AudioSource>();
    music = &engine.CreateObject("BgMusic", &object.GetTransform()).AddComponent<AudioSource>();
    music->clip = Clip("tune", 4.0);
    music->loop = true;
    music->Play();
    manager->audioSource = effects;
    manager->bgAS = music;
    for (auto [field, name] : Fields()) manager->*field = Clip(name);
  }

  // Pairs each clip field with its own name through a pointer to member. The constructor fills the
  // fields in a loop, and a play record's clip name then tells which field was used.
  static std::vector<std::pair<AudioClipPtr SoundHapticManager::*, const char*>> Fields() {
    return {{&SoundHapticManager::levelComplete, "levelComplete"},
            {&SoundHapticManager::levelFail, "levelFail"},
            {&SoundHapticManager::confettinBlast, "confettinBlast"},
            {&SoundHapticManager::punching, "punching"},
            {&SoundHapticManager::kicking, "kicking"},
            {&SoundHapticManager::diamondCollecting, "diamondCollecting"},
            {&SoundHapticManager::collectingHuman, "collectingHuman"},
            {&SoundHapticManager::powerUp, "powerUp"},
            {&SoundHapticManager::powerDown, "powerDown"},
            {&SoundHapticManager::colorChange, "colorChange"},
            {&SoundHapticManager::powerIncrease, "powerIncrease"},
            {&SoundHapticManager::wrongColor, "wrongColor"},
            {&SoundHapticManager::brickWall, "brickWall"},
            {&SoundHapticManager::lavaBurn, "lavaBurn"},
            {&SoundHapticManager::blowTaken, "blowTaken"}};
  }

  const PlayLog& Plays() { return engine.GetAudio().Plays(); }
  // Returns a reference into the member copy of the mix list, so it stays valid after the call but
  // only until the next call replaces that copy. Read a value out before calling again, as the
  // mute test does with the position.
  const MixVoice& MusicVoice() {
    for (const MixVoice& voice : mix = engine.GetAudio().MixList())
      if (voice.clip == music->clip.get()) return voice;
    throw std::logic_error("no music voice");
  }

  Engine engine;
  SoundHapticManager* manager = nullptr;
  AudioSource* effects = nullptr;
  AudioSource* music = nullptr;
  std::vector<MixVoice> mix;
};

struct Cue {
  const char* operation;
  const char* clip;
};

class SoundCueTest : public SoundHapticManagerTest, public ::testing::WithParamInterface<Cue> {};

TEST_P(SoundCueTest, EachCuePlaysItsClipOnceAsAOneShotOnTheEffectsSource) {
  // Cues are called by operation name, so this also proves that each name is registered. The
  // assertion stops the test before a missing cue could be mistaken for the music record.
  ASSERT_TRUE(manager->CallOperation(GetParam().operation));
  ASSERT_EQ(Plays().size(), 2u);  // the music, then the cue
  const PlayRecord& cue = Plays().back();
  EXPECT_EQ(cue.clip, GetParam().clip);
  EXPECT_TRUE(cue.oneShot);
  EXPECT_EQ(cue.sourceRef.Get(), effects);
  EXPECT_FLOAT_EQ(cue.volumeScale, 1.0f) << "at the source's own volume";
}

// Operation names and clip fields do not always match: PlayLavaSound uses lavaBurn and
// PlayConfettiBlastSound uses confettinBlast. The operation also serves as the test's name, so it
// must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(
    Cues, SoundCueTest,
    ::testing::Values(
        Cue{"PlayLevelCompleteSound", "levelComplete"}, Cue{"PlayLevelFailSound", "levelFail"},
        Cue{"PlayPunchingSound", "punching"}, Cue{"PlayKickingSound", "kicking"},
        Cue{"PlayCollectingHumanSound", "collectingHuman"},
        Cue{"PlayDiamondCollectingSound", "diamondCollecting"}, Cue{"PlayPowerUpSound", "powerUp"},
        Cue{"PlayPowerDownSound", "powerDown"}, Cue{"PlayColorChangeSound", "colorChange"},
        Cue{"PlayConfettiBlastSound", "confettinBlast"},
        Cue{"PlayPowerIncreaseSound", "powerIncrease"}, Cue{"PlayWrongColorSound", "wrongColor"},
        Cue{"PlayBrickWallSound", "brickWall"}, Cue{"PlayLavaSound", "lavaBurn"},
        Cue{"PlayBlowTakenSound", "blowTaken"}),
    [](const auto& named) { return std::string(named.param.operation); });

TEST_F(SoundHapticManagerTest, TwoCuesInOneFrameBothSoundAndNeitherCutsTheOther) {
  manager->PlayCollectingHumanSound();
  manager->PlayColorChangeSound();
  StepFrames(engine, 6);  // 0.1 s in: both still going
  int sounding = 0;
  for (const MixVoice& voice : engine.GetAudio().MixList())
    if (voice.clip != music->clip.get() && voice.gain > 0 && voice.position > 0) ++sounding;
  // The clips last 0.5 seconds, so at 0.1 seconds neither has run out. If the second cue had
  // replaced the first on the shared source, only one would be counted.
  EXPECT_EQ(sounding, 2);
  manager->PlaySound(manager->punching);
  EXPECT_EQ(engine.GetAudio().Voices().size(), 4u) << "music + three overlapping cues";
}

TEST_F(SoundHapticManagerTest, AfterAudioOffCuesPlaySilentlyAndMusicRunsOnUnheard) {
  manager->Audio_Off();
  EXPECT_TRUE(effects->mute);
  EXPECT_TRUE(music->mute);
  manager->PlayDiamondCollectingSound();
  EXPECT_TRUE(Plays().back().muted) << "the cue still plays, silently";
  // Sixty frames are about one second, so a music position beyond half a second of samples shows
  // that muting silences the tune without pausing it.
  StepFrames(engine, 60);
  EXPECT_EQ(MusicVoice().gain, 0.0f);
  const int64_t musicAt = MusicVoice().position;
  EXPECT_GT(musicAt, AudioClip::kSampleRate / 2);

  manager->Audio_On();
  EXPECT_FALSE(effects->mute);
  EXPECT_GT(MusicVoice().gain, 0.0f);
  // No frame is stepped between the two readings, so unmuting must leave the position exactly
  // equal; a restart would put it back near zero.
  EXPECT_EQ(MusicVoice().position, musicAt) << "audible again where it is";
  manager->PlayDiamondCollectingSound();
  EXPECT_FALSE(Plays().back().muted) << "the next cue is heard";
}

TEST_F(SoundHapticManagerTest, AudioOnAndOffTouchTheEffectsSourceFirst) {
  manager->Audio_Off();
  // Removing the second source makes the call fail halfway, which exposes the order: the effects
  // source has already changed when the exception leaves.
  manager->bgAS = nullptr;
  EXPECT_THROW(manager->Audio_On(), MissingReference);
  EXPECT_FALSE(effects->mute) << "unmuted before the missing music source was reached";

  manager->bgAS = music;
  // The first Audio_Off muted the music, so it is unmuted by hand here. Otherwise the later check
  // could not tell whether the failing call had touched it.
  music->mute = false;
  manager->audioSource = nullptr;
  EXPECT_THROW(manager->Audio_Off(), MissingReference);
  EXPECT_FALSE(music->mute) << "the music source comes second, so it was never reached";
  EXPECT_THROW(manager->PlayPunchingSound(), MissingReference);
}

TEST_F(SoundHapticManagerTest, TheLastManagerCreatedIsTheInstance) {
  EXPECT_EQ(SoundHapticManager::instance.Get(), manager);
  auto& second = engine.CreateObject("Second").AddComponent<SoundHapticManager>();
  EXPECT_EQ(SoundHapticManager::instance.Get(), &second);
}

TEST_F(SoundHapticManagerTest, TheSettingsSoundSwitchKeepsEveryCueFromPlaying) {
  const size_t playsBefore = Plays().size();
  engine.GetPrefs().SetInt(keys::kSoundOn.name, 1);  // stored off
  manager->PlayCollectingHumanSound();
  // Feedback requested through Feel obeys the same stored switch as a direct cue call.
  manager->Feel(Feedback::BrickWall);
  EXPECT_EQ(Plays().size(), playsBefore);
  EXPECT_TRUE(music->IsPlaying()) << "the tune is the music switch's";
  // The value 2 lets cues play again, and the very next call follows it without any refresh of the
  // manager.
  engine.GetPrefs().SetInt(keys::kSoundOn.name, 2);
  manager->PlayCollectingHumanSound();
  EXPECT_EQ(Plays().size(), playsBefore + 1);
  // The source is looked up even when the switch is off. Returning early on the switch would hide
  // a missing reference until the player turned sound on.
  manager->audioSource = nullptr;
  engine.GetPrefs().SetInt(keys::kSoundOn.name, 1);
  EXPECT_THROW(manager->PlayPunchingSound(), MissingReference) << "switched off or not";
}

// One stored vibration setting on one platform, with the expected outcome. A null state leaves the
// key unwritten, so the read falls back to its default, which buzzes.
struct HapticCase {
  const char* hapticState;  // nullptr: never stored
  RuntimePlatform platform;
  bool buzzes;
};

class HapticCueTest : public SoundHapticManagerTest,
                      public ::testing::WithParamInterface<HapticCase> {};

TEST_P(HapticCueTest, ThePurchaseCueIsOneShortBuzzUnlessVibrationIsSwitchedOff) {
  if (GetParam().hapticState)
    engine.GetPrefs().SetString(keys::kHapticState.name, GetParam().hapticState);
  engine.GetPlatform().SetPlatform(GetParam().platform);
  std::vector<int> buzzes;
  // Replaces the device's vibrator with a recorder, so both the number of buzzes and their length
  // in milliseconds can be checked.
  engine.GetPlatform().SetVibrator([&](int milliseconds) { buzzes.push_back(milliseconds); });
  const size_t playsBefore = Plays().size();
  manager->Vibrate();
  if (GetParam().buzzes) {
    ASSERT_EQ(buzzes.size(), 1u);
    EXPECT_GT(buzzes[0], 0);
    EXPECT_LE(buzzes[0], 100) << "short, not the handheld's long default";
  } else {
    EXPECT_TRUE(buzzes.empty());
  }
  // The buzz must reach the platform's vibrator without any Java call, even on Android, and must
  // neither play a sound nor write a log line.
  EXPECT_TRUE(engine.GetPlatform().Java().Journal().empty()) << "the platform's vibration";
  EXPECT_EQ(Plays().size(), playsBefore);
  EXPECT_TRUE(engine.GetLog().Lines().empty());
}

// The setting decides, not the platform: "On" buzzes on Android and on the web player, while "Off"
// stays quiet on each platform listed with it.
INSTANTIATE_TEST_SUITE_P(States, HapticCueTest,
                         ::testing::Values(HapticCase{"On", RuntimePlatform::Android, true},
                                           HapticCase{nullptr, RuntimePlatform::Android, true},
                                           HapticCase{"Off", RuntimePlatform::Android, false},
                                           HapticCase{"On", RuntimePlatform::WebGLPlayer, true},
                                           HapticCase{"Off", RuntimePlatform::Desktop, false},
                                           HapticCase{"Off", RuntimePlatform::IPhonePlayer,
                                                      false}));

}  // namespace
}  // namespace thumparo
