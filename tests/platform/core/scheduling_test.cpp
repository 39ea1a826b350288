/*
 * Checks everything that runs later than it was asked for: named calls through Invoke, sequences
 * that wait with co_await, and tasks that wait in real time. Components declare their operations
 * and sequences by name in DeclareOperations, and the engine runs them as the tests step it frame
 * by frame. Invoke and WaitSeconds follow game time, so a time scale of zero holds them back,
 * while WaitRealMs goes on regardless. Further tests cover order among calls due together,
 * cancelling when the object goes away, and the log lines written for unknown names.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/recorder.h"

namespace thumparo {
namespace {

using ::testing::ElementsAre;
using testing::StepFrames;

class Scheduled : public Component {
 public:
  std::vector<int64_t> callFrames;
  std::vector<std::string> steps;

  static void DeclareOperations(Operations<Scheduled>& ops) {
    ops.Add("Ring", &Scheduled::Ring);
    ops.AddSequence("Countdown", &Scheduled::Countdown);
  }

  void Ring() { callFrames.push_back(GetTime().frameCount); }

  // Leaves a mark after each wait, so steps shows how far the sequence has come. The second
  // WaitSeconds starts counting from the frame in which the first one ended.
  Sequence Countdown() {
    steps.push_back("start");
    co_await WaitSeconds{0.5f};
    steps.push_back("half a second");
    co_await WaitEndOfFrame();
    steps.push_back("end of that frame");
    co_await WaitSeconds{0.5f};
    steps.push_back("one second");
  }
};

TEST(InvokeTest, RunsWhenItsGameTimeIsDue) {
  Engine engine;
  auto& scheduled = engine.CreateObject("s").AddComponent<Scheduled>();
  engine.Step(1.0 / 60.0);  // frame 1, time 1/60
  // Asked for at 1/60 s and due 0.7 s later, at 43/60 s. The 41 steps that follow reach frame 42,
  // one short of it.
  scheduled.Invoke("Ring", 0.7f);
  StepFrames(engine, 41);
  EXPECT_TRUE(scheduled.callFrames.empty());
  engine.Step(1.0 / 60.0);  // frame 43: 42 frames (0.7 s) after the call
  EXPECT_THAT(scheduled.callFrames, ElementsAre(43));
}

TEST(InvokeTest, TimeScaleZeroHoldsItBack) {
  Engine engine;
  auto& scheduled = engine.CreateObject("s").AddComponent<Scheduled>();
  scheduled.Invoke("Ring", 0.1f);
  engine.GetTime().timeScale = 0;
  StepFrames(engine, 60);
  EXPECT_TRUE(scheduled.callFrames.empty());
  engine.GetTime().timeScale = 1;
  // Six frames are 0.1 s of game time, the whole delay: the 60 frames at scale zero counted for
  // nothing.
  StepFrames(engine, 6);
  EXPECT_EQ(scheduled.callFrames.size(), 1u);
}

TEST(InvokeTest, UnknownNameIsAnErrorLine) {
  Engine engine;
  auto& scheduled = engine.CreateObject("s").AddComponent<Scheduled>();
  scheduled.Invoke("Missing", 0.1f);
  StepFrames(engine, 10);
  EXPECT_TRUE(engine.GetLog().Contains("Scheduled.Invoke: no operation named \"Missing\""));
}

TEST(InvokeTest, DestroyedTargetCancelsIt) {
  Engine engine;
  SceneObject& object = engine.CreateObject("s");
  auto& scheduled = object.AddComponent<Scheduled>();
  scheduled.Invoke("Ring", 0.1f);
  engine.DestroyImmediate(object);
  StepFrames(engine, 10);  // would crash under the sanitizers if the call ran
  // A cancelled call is dropped silently; it is not reported as an error.
  EXPECT_TRUE(engine.GetLog().Lines().empty());
}

// Calls and waits that fall due together keep the order they were asked in, and a wait of no
// time at all (or less) is over at the next frame, never later.
class Chimes : public Component {
 public:
  std::vector<std::string> heard;
  std::vector<int64_t> resumedAt;

  static void DeclareOperations(Operations<Chimes>& ops) {
    ops.Add("First", &Chimes::First);
    ops.Add("Second", &Chimes::Second);
    ops.Add("Third", &Chimes::Third);
    ops.AddSequence("NoWaits", &Chimes::NoWaits);
  }

  void First() { heard.push_back("First"); }
  void Second() { heard.push_back("Second"); }
  void Third() { heard.push_back("Third"); }

  // Notes the frame after each wait, so a wait that ended in the frame it began would show as a
  // repeated number, and one that ended late as a gap.
  Sequence NoWaits() {
    co_await WaitSeconds{0};
    resumedAt.push_back(GetTime().frameCount);
    co_await WaitSeconds{-1};
    resumedAt.push_back(GetTime().frameCount);
  }
};

TEST(InvokeTest, CallsDueTogetherRunInTheOrderTheyWereAskedFor) {
  Engine engine;
  auto& chimes = engine.CreateObject("c").AddComponent<Chimes>();
  chimes.Invoke("Second", 0.5f);
  chimes.Invoke("Third", 0.2f);
  chimes.Invoke("First", 0.5f);
  chimes.Invoke("Third", 0.5f);
  // 40 frames are about 0.67 s, past both due times. The call due at 0.2 s comes first although it
  // was asked for second; the three due at 0.5 s then keep the order of their Invoke calls.
  StepFrames(engine, 40);
  EXPECT_THAT(chimes.heard, ElementsAre("Third", "Second", "First", "Third"));
}

TEST(SequenceTest, AWaitOfNoTimeIsOverAtTheNextFrame) {
  Engine engine;
  auto& chimes = engine.CreateObject("c").AddComponent<Chimes>();
  ASSERT_TRUE(chimes.StartSequence("NoWaits"));  // before frame 1
  EXPECT_TRUE(chimes.resumedAt.empty()) << "never in the frame it began";
  StepFrames(engine, 4);
  // The zero wait ends in frame 1 and the negative one, begun there, in frame 2. The extra frames
  // would show any further resumption.
  EXPECT_THAT(chimes.resumedAt, ElementsAre(1, 2));
}

TEST(SequenceTest, WaitsGameTimeAndTheEndOfTheFrame) {
  Engine engine;
  auto& scheduled = engine.CreateObject("s").AddComponent<Scheduled>();
  ASSERT_TRUE(scheduled.StartSequence("Countdown"));
  EXPECT_THAT(scheduled.steps, ElementsAre("start"));  // runs at once up to its first wait
  // 30 frames are 0.5 s, so the first wait ends in the last of them, and the wait for the end of
  // the frame is over within that same step.
  StepFrames(engine, 30);
  EXPECT_THAT(scheduled.steps, ElementsAre("start", "half a second", "end of that frame"));
  StepFrames(engine, 30);
  EXPECT_THAT(scheduled.steps.back(), "one second");
}

TEST(SequenceTest, TimeScaleZeroFreezesIt) {
  Engine engine;
  auto& scheduled = engine.CreateObject("s").AddComponent<Scheduled>();
  scheduled.StartSequence("Countdown");
  engine.GetTime().timeScale = 0;
  // Two seconds of real frames, twice what the sequence needs at normal scale.
  StepFrames(engine, 120);
  EXPECT_THAT(scheduled.steps, ElementsAre("start"));
}

TEST(SequenceTest, EndsWhenItsObjectIsDeactivatedOrDestroyed) {
  Engine engine;
  SceneObject& first = engine.CreateObject("first");
  auto& deactivated = first.AddComponent<Scheduled>();
  deactivated.StartSequence("Countdown");
  SceneObject& second = engine.CreateObject("second");
  second.AddComponent<Scheduled>().StartSequence("Countdown");

  first.SetActive(false);
  engine.DestroyImmediate(second);
  // Activating the object again must not revive its sequence: deactivation ended it for good. The
  // 90 frames after this are 1.5 s, enough for a surviving sequence to reach its last step.
  first.SetActive(true);
  StepFrames(engine, 90);
  EXPECT_THAT(deactivated.steps, ElementsAre("start"));
}

TEST(SequenceTest, RefusedOnAnInactiveObject) {
  Engine engine;
  SceneObject& object = engine.CreateObject("s");
  auto& scheduled = object.AddComponent<Scheduled>();
  object.SetActive(false);
  EXPECT_FALSE(scheduled.StartSequence("Countdown"));
  // Even the part before the first wait must not have run, though a sequence that is accepted runs
  // that part at once.
  EXPECT_TRUE(scheduled.steps.empty());
  EXPECT_FALSE(scheduled.StartSequence("NoSuchSequence"));
}

// Refusals of an unknown name: the refusal, then on the next line what the class declares.
class Menu : public Component {
 public:
  // Declared out of alphabetical order, with one operation for each kind of argument, so the
  // expected text shows that the log sorts the names and gives each argument's type.
  static void DeclareOperations(Operations<Menu>& ops) {
    ops.Add("Restart", &Menu::Restart);
    ops.Add("SelectLevels", &Menu::SelectLevels);
    ops.Add("Buy", &Menu::Buy);
    ops.Add("True_Back", &Menu::True_Back);
    ops.AddSequence("Countdown", &Menu::Countdown);
  }
  void Restart() {}
  void SelectLevels(int) {}
  void Buy(std::string) {}
  void True_Back(Ref<SceneObject>) {}
  Sequence Countdown() { co_return; }
};

class Plain : public Component {};

// call makes the mistake on the object it is given; refusal and known are the full texts of the
// two log lines expected from it, in that order.
struct UnknownNameCase {
  const char* name;
  std::function<void(SceneObject&)> call;
  std::string refusal;
  std::string known;
};

class UnknownNameTest : public ::testing::TestWithParam<UnknownNameCase> {};

TEST_P(UnknownNameTest, NamesWhatTheClassDeclares) {
  Engine engine;
  SceneObject& object = engine.CreateObject("panel");
  GetParam().call(object);
  const auto& lines = engine.GetLog().Lines();
  ASSERT_GE(lines.size(), 2u);
  // Looks at the last two lines only, so lines logged earlier don't matter; the size check above
  // keeps the subtraction from wrapping round.
  EXPECT_EQ(lines[lines.size() - 2].text, GetParam().refusal);
  EXPECT_EQ(lines.back().text, GetParam().known);
  EXPECT_EQ(lines.back().level, LogLevel::Error);
}

constexpr const char* kMenuOperations =
    "known operations of Menu: Buy (text), Countdown (sequence), Restart, SelectLevels (integer), "
    "True_Back (scene object)";

// Operations and sequences are separate kinds: Invoke refuses the sequence Countdown and
// StartSequence refuses the operation Restart, though both names are declared. CallOperation puts
// the name it was asked for after the class, as in "Menu.Byu", where the others put their own.
INSTANTIATE_TEST_SUITE_P(
    Calls, UnknownNameTest,
    ::testing::Values(
        UnknownNameCase{"Invoke",
                        [](SceneObject& o) { o.AddComponent<Menu>().Invoke("Restrat", 0.1f); },
                        "Menu.Invoke: no operation named \"Restrat\"",
                        "Menu.Invoke: " + std::string(kMenuOperations)},
        UnknownNameCase{"InvokeOfASequence",
                        [](SceneObject& o) { o.AddComponent<Menu>().Invoke("Countdown", 0); },
                        "Menu.Invoke: no operation named \"Countdown\"",
                        "Menu.Invoke: " + std::string(kMenuOperations)},
        UnknownNameCase{"StartSequence",
                        [](SceneObject& o) { o.AddComponent<Menu>().StartSequence("Restart"); },
                        "Menu.StartSequence: no sequence named \"Restart\"",
                        "Menu.StartSequence: " + std::string(kMenuOperations)},
        UnknownNameCase{"CallOperation",
                        [](SceneObject& o) { o.AddComponent<Menu>().CallOperation("Byu", 3); },
                        "Menu.Byu: no such operation", "Menu.Byu: " + std::string(kMenuOperations)},
        UnknownNameCase{"ClassWithoutOperations",
                        [](SceneObject& o) { o.AddComponent<Plain>().Invoke("Restart", 0); },
                        "Plain.Invoke: no operation named \"Restart\"",
                        "Plain.Invoke: Plain declares no operations"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Keeps bare pointers across its waits, so both the vector and the engine must still exist
// whenever it resumes.
AsyncTask RealTimeChain(std::vector<double>* wakeTimes, Engine* engine) {
  co_await WaitRealMs{2000};
  wakeTimes->push_back(engine->GetTime().realTime);
  co_await WaitRealMs{500};
  wakeTimes->push_back(engine->GetTime().realTime);
}

TEST(RealTimeWaitTest, GoesOnAtTimeScaleZeroAndOutlivesItsStarter) {
  Engine engine;
  std::vector<double> wakeTimes;
  engine.GetTime().timeScale = 0;
  RealTimeChain(&wakeTimes, &engine);
  // 119 frames come to just under 2 s; the next one reaches it. The second wait then takes 30
  // frames, 500 ms, and ends at 2.5 s.
  StepFrames(engine, 119);
  EXPECT_TRUE(wakeTimes.empty());
  StepFrames(engine, 1);
  ASSERT_EQ(wakeTimes.size(), 1u);
  EXPECT_NEAR(wakeTimes[0], 2.0, 1e-9);
  StepFrames(engine, 30);
  EXPECT_EQ(wakeTimes.size(), 2u);
}

TEST(RealTimeWaitTest, PendingWaitsAreReleasedWithTheEngine) {
  // Declared outside the block so that it outlives the engine and can be checked after the engine
  // has gone with the wait still pending.
  std::vector<double> wakeTimes;
  {
    Engine engine;
    RealTimeChain(&wakeTimes, &engine);
    StepFrames(engine, 10);
  }
  EXPECT_TRUE(wakeTimes.empty());  // and nothing leaks (the sanitizer run checks)
}

}  // namespace
}  // namespace thumparo
