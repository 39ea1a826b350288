// What the player hears and feels on the tiny level: each of the run's events through the real
// contact rules and blows, heard by a recording audio device and felt by a recording vibrator,
// with every switch on and with each one off; the crowd combo; "Perfect!" on a win at full size.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "level/tiny_level.h"
#include "level_ui/combo_counter.h"
#include "level_ui/perfect_banner.h"
#include "platform/prefs/preferences_store.h"

namespace thumparo::testing {
namespace {

// Writes down every play handed to the device and every clip it is given to sound.
class RecordingDevice final : public AudioDevice {
 public:
  // Kept apart from the device because the device is handed over to the audio system, while the
  // test still has to read what was recorded.
  struct Heard {
    std::vector<std::string> played;   // clip names, muted plays included
    std::vector<std::string> audible;  // clips that reached the mix above silence
  };
  explicit RecordingDevice(Heard& heard) : heard_(heard) {}
  void Played(const PlayRecord& play) override { heard_.played.emplace_back(play.clip); }
  void Render(std::span<const MixVoice> voices, int64_t) override {
    // Skips voices without a clip or at zero gain. A clip is added again in each block it sounds
    // in, so the list tells whether something was heard, not how often.
    for (const MixVoice& voice : voices)
      if (voice.clip && voice.gain > 0) heard_.audible.push_back(voice.clip->Name());
  }

 private:
  Heard& heard_;
};

// Public: the table of events below drives it.
class FeedbackTest : public ::testing::Test {
 public:
  // Static, so that the constructor can call it while it is still initialising the level.
  static TinyLevelOptions Options() {
    TinyLevelOptions options;
    options.toObtainCrown = 1000;  // no crown or rainbow of their own in the way
    options.toObtainPowerUp = 1000;
    return options;
  }

  // Brings the run to a quiet, held state first and attaches the recorders last. Sounds and buzzes
  // from starting the level therefore never reach the records, and a test sees its own event
  // alone.
  FeedbackTest() : level(Options()) {
    level.Start();
    level.Hold();
    level.Seconds(0.5f);  // the display has taken the boss's full health
    level.engine.GetAudio().SetOutput(std::make_unique<RecordingDevice>(heard));
    level.engine.GetPlatform().SetVibrator(
        [this](int milliseconds) { buzzes.push_back(milliseconds); });
  }

  // A crowd member placed right where the player stands.
  void Touch(const std::string& color) {
    // One unit above the feet is the centre of the player's trigger, so the two overlap at once
    // without any movement.
    level.AddMember(color, level.player->GetTransform().Position() + Vec3(0, 1, 0));
    level.Frames(3);
  }
  void StepOnto(const SceneObject& object) {
    const Vec3 at = object.GetTransform().Position();
    // Takes the object's x and z but keeps the player on the ground: a gate centred at y = 1 is
    // stepped on at y = 0.
    level.PlaceAt(Vec3(at.x, 0, at.z));
  }

  TinyLevel level;
  RecordingDevice::Heard heard;
  std::vector<int> buzzes;
};

// The action is a plain function pointer, so the lambdas in the table cannot capture anything.
// They get the test object as an argument and use its public members.
struct EventCase {
  const char* name;
  void (*happen)(FeedbackTest& test);
  const char* clip;
};

// The order must match the names in EventCaseName, which are looked up by this value.
enum class Switch { AllOn, SoundOff, SoundStateOff, VibrationOff };

class FeedbackEventTest : public FeedbackTest,
                          public ::testing::WithParamInterface<std::tuple<EventCase, Switch>> {};

// Turns at most one switch off, lets a single event happen and compares the records with what that
// switch should still let through.
TEST_P(FeedbackEventTest, EachEventIsHeardAndFeltOnceUnlessItsSwitchIsOff) {
  const auto& [event, off] = GetParam();
  PreferencesStore& prefs = level.engine.GetPrefs();
  // Here the value 1 is what silences the sound: the expectations below want no play at all in
  // this case.
  if (off == Switch::SoundOff) prefs.SetInt("SoundOn", 1);
  // Differs from the switch above: the play is still handed to the device, but at no volume. That
  // is why played and audible are checked separately.
  if (off == Switch::SoundStateOff) level.gm->gameEssentials->SHM->Audio_Off();
  if (off == Switch::VibrationOff) prefs.SetString("HapticState", "Off");

  event.happen(*this);
  level.Frames(2);  // the mix has had the voices

  const bool played = off != Switch::SoundOff;
  // With SoundOff both flags are false, with SoundStateOff the clip is played but not audible, and
  // with VibrationOff both stay true.
  const bool audible = played && off != Switch::SoundStateOff;
  const bool felt = off != Switch::VibrationOff;
  // Compares the whole list, so a second play or a different clip fails as well as a missing one.
  EXPECT_EQ(heard.played,
            played ? std::vector<std::string>{event.clip} : std::vector<std::string>{});
  const bool reachedTheMix =
      std::find(heard.audible.begin(), heard.audible.end(), event.clip) != heard.audible.end();
  EXPECT_EQ(reachedTheMix, audible);
  // An assertion that stops the test, because the lines below read the first entry, which must
  // exist.
  ASSERT_EQ(buzzes.size(), felt ? 1u : 0u);
  if (felt) {
    EXPECT_GT(buzzes[0], 0);
    EXPECT_LE(buzzes[0], 100) << "a short buzz";
  }
  EXPECT_TRUE(level.engine.GetPlatform().Java().Journal().empty())
      << "the platform's vibration, not the Java bridge, on Android too";
}

// The player starts pink, so touching a pink member is a pickup and touching a green one is the
// wrong colour. The last two cases call the blow directly and need no contact.
const EventCase kEvents[] = {
    {"CrowdPickup", [](FeedbackTest& t) { t.Touch("Pink"); }, "collectingHuman"},
    {"WrongColour", [](FeedbackTest& t) { t.Touch("Green"); }, "wrongColor"},
    {"Gate", [](FeedbackTest& t) { t.StepOnto(t.level.AddGate("Green", 20).Object()); },
     "colorChange"},
    {"Wall", [](FeedbackTest& t) { t.StepOnto(t.level.AddWall(20).Object()); }, "brickWall"},
    {"Lava", [](FeedbackTest& t) { t.StepOnto(t.level.AddLava(30, 20)); }, "lavaBurn"},
    {"BlowOnTheBoss", [](FeedbackTest& t) { t.level.boss->TakingDamage(); }, "punching"},
    {"BlowOnThePlayer", [](FeedbackTest& t) { t.level.player->TakingDamage(); }, "blowTaken"},
};

// Joins the event and the switch, as in Lava_SoundOff. Test names may hold only letters, digits
// and underscores and must differ from one another.
std::string EventCaseName(const ::testing::TestParamInfo<std::tuple<EventCase, Switch>>& info) {
  static const char* const kSwitches[] = {"AllOn", "SoundOff", "SoundStateOff", "VibrationOff"};
  return std::string(std::get<0>(info.param).name) + "_" +
         kSwitches[static_cast<int>(std::get<1>(info.param))];
}

// Seven events times four switches make 28 tests.
INSTANTIATE_TEST_SUITE_P(Events, FeedbackEventTest,
                         ::testing::Combine(::testing::ValuesIn(kEvents),
                                            ::testing::Values(Switch::AllOn, Switch::SoundOff,
                                                              Switch::SoundStateOff,
                                                              Switch::VibrationOff)),
                         EventCaseName);

TEST_F(FeedbackTest, LavaBuzzesAgainForEveryStepItBurnsAway) {
  StepOnto(level.AddLava(30, 20));
  ASSERT_EQ(buzzes.size(), 1u);
  // The first contact has already given one buzz and one sound, so two ticks in this second bring
  // both counts to three.
  level.Seconds(1.0f);  // two ticks
  EXPECT_EQ(buzzes.size(), 3u);
  EXPECT_EQ(level.PlaysOf("lavaBurn"), 3);
}

// --- The crowd combo ------------------------------------------------------------------------

class ComboTest : public FeedbackTest {
 protected:
  ComboTest() {
    SceneObject& object = level.engine.CreateObject("ComboCounter");
    combo = object.AddComponent<ComboCounter>();
    label = level.engine.CreateObject("comboTxt", &object.GetTransform()).AddComponent<Text>();
    // Hidden before the counter gets it, so a label on show later must have been switched on by
    // the counter.
    label->Object().SetActive(false);
    combo->comboTxt = label;
  }

  bool Shown() const { return label->Object().ActiveSelf(); }

  Ref<ComboCounter> combo;
  Ref<Text> label;
};

// A touch takes three frames of its own (0.05 s) besides the wait before it.
struct TouchStep {
  float waitBefore;
  const char* color;
};

// The chain and the label are checked apart because they differ at one join: the chain is 1 while
// the label stays hidden until 2.
struct ComboCase {
  const char* name;
  std::vector<TouchStep> touches;
  int chain;
  const char* shown;  // nullptr: the label is hidden
};

class ComboChainTest : public ComboTest, public ::testing::WithParamInterface<ComboCase> {};

// The time between two joins is the wait plus the touch itself: a wait of 0.9 s makes 0.95 s and
// keeps the chain, 1.1 s makes 1.15 s and starts a new one. The case with four joins lasts longer
// than a second in all, which shows that the second is counted from the latest join.
TEST_P(ComboChainTest, JoinsWithinASecondChainAndAnythingElseEndsTheChain) {
  for (const TouchStep& touch : GetParam().touches) {
    level.Seconds(touch.waitBefore);
    Touch(touch.color);
  }
  EXPECT_EQ(combo->Chain(), GetParam().chain);
  EXPECT_EQ(Shown(), GetParam().shown != nullptr);
  if (GetParam().shown) {
    EXPECT_EQ(label->text, GetParam().shown);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Chains, ComboChainTest,
    ::testing::Values(
        ComboCase{"OneJoinIsNoCombo", {{0, "Pink"}}, 1, nullptr},
        ComboCase{"TwoWithinASecond", {{0, "Pink"}, {0.5f, "Pink"}}, 2, "Combo x2"},
        ComboCase{"EachWithinASecondOfTheLast",
                  {{0, "Pink"}, {0.9f, "Pink"}, {0.9f, "Pink"}, {0.1f, "Pink"}},
                  4,
                  "Combo x4"},
        ComboCase{"MoreThanASecondStartsAgain", {{0, "Pink"}, {1.1f, "Pink"}}, 1, nullptr},
        ComboCase{"AWrongColourEndsIt", {{0, "Pink"}, {0.2f, "Pink"}, {0.2f, "Green"}}, 0, nullptr},
        ComboCase{"AfterAWrongColourItCountsFromOne",
                  {{0, "Pink"}, {0.2f, "Pink"}, {0.2f, "Green"}, {0.2f, "Pink"}, {0.2f, "Pink"}},
                  2,
                  "Combo x2"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ComboTest, TheLabelGoesASecondAfterTheLastJoinAndAPauseHoldsIt) {
  Touch("Pink");
  Touch("Pink");
  Touch("Pink");
  ASSERT_TRUE(Shown());
  // The frames still run while game time stands still, so three seconds of stepping must not use
  // up the label's second.
  level.engine.GetTime().timeScale = 0;
  level.Seconds(3);
  EXPECT_TRUE(Shown()) << "paused, the second does not run";
  level.engine.GetTime().timeScale = 1;
  // The last touch took up to 0.05 s, so after this the label is at most 0.95 s old. The next 0.2
  // s takes it past the second.
  level.Seconds(0.9f);
  EXPECT_TRUE(Shown());
  level.Seconds(0.2f);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(combo->Chain(), 0);
  Touch("Pink");
  EXPECT_EQ(combo->Chain(), 1) << "a fresh chain";
  EXPECT_FALSE(Shown());
}

// --- "Perfect!" -----------------------------------------------------------------------------

struct PerfectCase {
  const char* name;
  int grow;    // growth steps from the smallest size (four reach the full size)
  int shrink;  // shrink steps after them
  bool won;
  bool shown;
};

class PerfectTest : public FeedbackTest, public ::testing::WithParamInterface<PerfectCase> {};

// Sets the size through the real growth steps, ends the level with one blow and then looks at the
// banner and the title it replaces.
TEST_P(PerfectTest, ShowsOnlyWhenTheLevelIsWonAtFullSize) {
  SceneObject& object = level.engine.CreateObject("PerfectBanner");
  auto& banner = object.AddComponent<PerfectBanner>();
  auto& label =
      level.engine.CreateObject("perfectTxt", &object.GetTransform()).AddComponent<Text>();
  label.Object().SetActive(false);
  banner.perfectTxt = label;
  SceneObject& fightTitle = level.engine.CreateObject("FightText");
  banner.fightTitle = fightTitle;
  for (int i = 0; i < GetParam().grow; ++i) level.player->IncreaseTheSize();
  for (int i = 0; i < GetParam().shrink; ++i) level.player->DecreaseTheSize();

  if (GetParam().won) {
    // So little health is left that a single blow ends the fight. The assertion after it stops the
    // case if the boss is still standing, since the banner check would then mean nothing.
    level.boss->myHealth = 0.01f;
    level.boss->TakingDamage();
    ASSERT_EQ(level.boss->currentAnimationState, Boss::AnimationState::Dead);
  } else {
    level.player->myHealth = 0.01f;
    level.player->TakingDamage();
    ASSERT_EQ(level.player->myPAS, PlayerManager::PlayerAnimationState::Dead);
  }
  // Long enough for the pop-in to finish, so the label's scale can be compared with exactly 1.
  level.Seconds(1.0f);
  EXPECT_EQ(label.Object().ActiveSelf(), GetParam().shown);
  EXPECT_EQ(fightTitle.ActiveSelf(), !GetParam().shown) << "the banner takes the title's place";
  if (GetParam().shown) {
    EXPECT_EQ(label.GetTransform().LocalScale(), Vec3(1)) << "popped in";
  }
}

// Covers both sides of the size limit: four steps and six steps show the banner, four up and one
// down does not. The last case has the full size but a lost fight.
INSTANTIATE_TEST_SUITE_P(Ends, PerfectTest,
                         ::testing::Values(PerfectCase{"WonAtFullSize", 4, 0, true, true},
                                           PerfectCase{"WonGrownPastFull", 6, 0, true, true},
                                           PerfectCase{"WonOneStepShort", 4, 1, true, false},
                                           PerfectCase{"WonSmall", 0, 0, true, false},
                                           PerfectCase{"LostAtFullSize", 4, 0, false, false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace thumparo::testing
