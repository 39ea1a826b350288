// A steady game allocates nothing, events included: once the engine's lists have grown, frames
// full of calls by name, sequences, tweens, trigger contacts, trees switched off and on, sounds
// and button presses must not touch the heap; nor, in a fresh engine, do an advert's load ending
// with the lines its handlers write, tweens whose closures hold handles, the first write of a
// key, or a first burst of sequences and calls. This file counts every operator new of the test
// program while such frames run.
#include <gtest/gtest.h>

#include "platform/ads/ad_networks.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/body.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/prefs/preferences_store.h"
#include "platform/tween/tween_runner.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_test_scene.h"
#include "platform/ui/ui_tweens.h"
#include "support/allocation_counter.h"
#include "support/temp_dir.h"

namespace thumparo {
namespace {

// Hears the contacts of the gates a ball runs through.
class Gate : public Component {
 public:
  int contacts = 0;
  void OnTriggerBegin(Collider&) override { ++contacts; }
  void OnTriggerStay(Collider&) override { ++contacts; }
  void OnTriggerEnd(Collider&) override { ++contacts; }
};

// Counts its switches on and off.
class Lamp : public Component {
 public:
  int switches = 0;
  void OnEnable() override { ++switches; }
  void OnDisable() override { ++switches; }
};

// Every few frames: a call by name after a delay, a sequence started by name, a tween of its own
// transform, a sound, its lamps switched off or on, and the ball sent back to the start.
class Busy : public Component {
 public:
  static void DeclareOperations(Operations<Busy>& ops) {
    ops.Add("MakeSomeNoise", &Busy::MakeSomeNoise);
    ops.AddSequence("Blink", &Busy::Blink);
  }

  Ref<AudioSource> speaker;
  AudioClipPtr clip;
  Ref<SceneObject> lamps;
  Ref<Transform> ball;
  int noises = 0;
  int blinks = 0;

  void OnFrame() override {
    ++frame_;
    if (frame_ % 6 == 0) Invoke("MakeSomeNoise", 0.05f);
    if (frame_ % 9 == 0) StartSequence("Blink");
    if (frame_ % 15 == 0) {
      GetEngine().GetTweens().LocalMoveY(GetTransform(), frame_ % 2 ? 1.0f : 0.0f, 0.1f);
      lamps->SetActive(!lamps->ActiveSelf());
    }
    if (frame_ % 40 == 0) ball->SetPosition(Vec3(-6, 0, 0));
  }

  void MakeSomeNoise() {
    ++noises;
    speaker->PlayOneShot(clip);
  }

  Sequence Blink() {
    co_await WaitSeconds{0.05f};
    ++blinks;
    co_await WaitEndOfFrame{};
  }

 private:
  int frame_ = 0;
};

// Slides its object along x every physics step.
class Slider : public Component {
 public:
  void OnPhysicsStep() override { GetTransform().Translate(Vec3(0.25f, 0, 0)); }
};

class Pressed : public Component {
 public:
  static void DeclareOperations(Operations<Pressed>& ops) { ops.Add("Count", &Pressed::Count); }
  int presses = 0;
  void Count() { ++presses; }
};

TEST(EngineAllocationTest, SteadyFramesWithEventsAllocateNothing) {
  testing::UiScene scene;
  Engine& engine = scene.engine;

  // Gates in a row, a ball sliding through them on a kinematic body.
  std::vector<Gate*> gates;
  for (int i = 0; i < 6; ++i) {
    SceneObject& gate = engine.CreateObject("Gate");
    gate.GetTransform().SetPosition(Vec3(-4.0f + 2.0f * static_cast<float>(i), 0, 0));
    auto& box = gate.AddComponent<BoxCollider>();
    box.isTrigger = true;
    gates.push_back(&gate.AddComponent<Gate>());
  }
  SceneObject& ball = engine.CreateObject("Ball");
  ball.AddComponent<SphereCollider>().radius = 0.3f;
  ball.AddComponent<Body>().isKinematic = true;
  ball.AddComponent<Slider>();

  // A tree of lamps with colliders, switched off and on.
  SceneObject& lamps = engine.CreateObject("Lamps");
  std::vector<Lamp*> lampList;
  for (int i = 0; i < 4; ++i) {
    SceneObject& lamp = engine.CreateObject("Lamp", &lamps.GetTransform());
    lamp.AddComponent<BoxCollider>();
    lampList.push_back(&lamp.AddComponent<Lamp>());
    engine.CreateObject("Bulb", &lamp.GetTransform()).AddComponent<Lamp>();
  }

  SceneObject& busyObject = engine.CreateObject("Busy");
  auto& busy = busyObject.AddComponent<Busy>();
  busy.speaker = busyObject.AddComponent<AudioSource>();
  busy.clip = AudioClip::FromFloat("aLongishClipName", std::vector<float>(2000, 0.1f));
  busy.lamps = lamps;
  busy.ball = ball.GetTransform();

  // A button bound to an operation, pressed and released.
  UiRect& rect = scene.Rect("ALongButtonNameForTheLabel", Vec2(0, 0), Vec2(300, 200));
  rect.Object().AddComponent<Image>();
  auto& pressed = rect.Object().AddComponent<Pressed>();
  rect.Object().AddComponent<Button>().onClick.AddBinding(Ref<Component>(pressed), "Count");

  const Vec2 onButton = scene.ToScreen(Vec2(rect.WorldCenter()));
  const auto cycle = [&] {
    for (int frame = 0; frame < 120; ++frame) {
      if (frame % 20 == 0) engine.GetInput().Press(onButton);
      if (frame % 20 == 1) engine.GetInput().Release(onButton);
      engine.Step(1.0 / 60.0);
    }
  };
  cycle();
  cycle();  // every list has grown to what the scene needs

  const int contactsBefore = gates[2]->contacts;
  const int noisesBefore = busy.noises;
  const int blinksBefore = busy.blinks;
  const int switchesBefore = lampList[0]->switches;
  const int pressesBefore = pressed.presses;
  const testing::AllocationCounter counting;
  for (int i = 0; i < 3; ++i) cycle();
  EXPECT_EQ(counting.Count(), 0);
  EXPECT_GT(gates[2]->contacts, contactsBefore) << "trigger contacts were delivered";
  EXPECT_GT(busy.noises, noisesBefore) << "calls by name ran";
  EXPECT_GT(busy.blinks, blinksBefore) << "sequences ran";
  EXPECT_GT(lampList[0]->switches, switchesBefore) << "trees were switched";
  EXPECT_GT(pressed.presses, pressesBefore) << "the button was clicked";
  EXPECT_FALSE(engine.GetAudio().Plays().empty());
}

// Progress written every frame, to a key the store holds already, is flushed to the file at each
// frame's end without a heap allocation on our side (SQLite keeps its own memory).
TEST(EngineAllocationTest, FlushingProgressEveryFrameAllocatesNothing) {
  testing::TempDir dir;
  const std::string path = (dir / "prefs.db").string();
  {
    EngineOptions options;
    options.prefsPath = path;
    Engine engine(std::move(options));
    PreferencesStore& prefs = engine.GetPrefs();
    const auto frame = [&](int i) {
      prefs.SetInt("DiamondsCollectedOverAllRuns", i);
      prefs.SetString("LastPlayedSceneOfTheRun", i % 2 ? "12" : "10");  // short: no copy to make
      engine.Step(1.0 / 60.0);
    };
    for (int i = 0; i < 10; ++i) frame(i);
    const testing::AllocationCounter counting;
    for (int i = 10; i < 130; ++i) frame(i);
    EXPECT_EQ(counting.Count(), 0);
    EXPECT_EQ(prefs.PendingWrites(), 0u);
  }
  Log log;
  const PreferencesStore reread(log, path);
  EXPECT_EQ(reread.GetInt("DiamondsCollectedOverAllRuns"), 129);
  EXPECT_EQ(reread.GetString("LastPlayedSceneOfTheRun"), "12");
}

// An advert's load ends in a fresh engine: its event reaches handlers that write their lines and
// one that holds a handle, as the game's do.
struct AdvertLoadCase {
  const char* name;
  const char* adUnit;
  double fillRate;
  const char* line;  // the last line the handlers wrote
};

class AdvertLoadAllocationTest : public ::testing::TestWithParam<AdvertLoadCase> {};

TEST_P(AdvertLoadAllocationTest, TheLoadsEventAndItsLinesAllocateNothing) {
  Engine engine;
  AdSimulationSettings& simulation = engine.GetAds().Simulation();
  simulation.fillRate = GetParam().fillRate;
  simulation.loadDelaySeconds = 0.1;
  PrimaryAdKit& kit = engine.GetAds().Primary();
  kit.Initialize("an-app");
  const std::shared_ptr<InterstitialAd> ad = kit.CreateInterstitial(GetParam().adUnit);
  const AdRequest request = AdRequest::Builder().AddKeyword("game1").Build();
  Log& log = engine.GetLog();
  SceneObject& owner = engine.CreateObject("AdvertsOwner");
  const Ref<SceneObject> ownerRef(owner);
  int results = 0;
  ad->onAdLoaded.Subscribe(owner, [&log] { log.Info("HandleInterstitialLoaded event received"); });
  ad->onAdFailedToLoad.Subscribe(owner, [&log](const std::string& message) {
    log.Info("HandleInterstitialFailedToLoad event received with message: ", message);
  });
  ad->onAdLoaded.Subscribe([ownerRef, &results] { results += ownerRef ? 1 : 0; });
  ad->onAdFailedToLoad.Subscribe(
      [ownerRef, &results](const std::string&) { results += ownerRef ? 1 : 0; });
  ad->Load(request);
  engine.Step(1.0 / 60.0);

  const testing::AllocationCounter counting;
  for (int frame = 0; frame < 30; ++frame) engine.Step(1.0 / 60.0);
  EXPECT_EQ(counting.Count(), 0);
  EXPECT_EQ(results, 1);
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_EQ(log.Lines().back().text, GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Results, AdvertLoadAllocationTest,
    ::testing::Values(
        AdvertLoadCase{"Loaded", "an-interstitial", 1.0, "HandleInterstitialLoaded event received"},
        AdvertLoadCase{"NoFill", "an-interstitial", 0.0,
                       "HandleInterstitialFailedToLoad event received with message: No fill"},
        AdvertLoadCase{"BadRequest", "", 1.0,
                       "HandleInterstitialFailedToLoad event received with message: Invalid "
                       "request: no ad unit"}),
    [](const auto& p) { return std::string(p.param.name); });

// Tweens started in running frames whose closures hold handles, too large for a std::function's
// own room: an image's flash fading out, a flight that turns and lands by a completion action.
TEST(EngineAllocationTest, TweensStartedWithHandlesAllocateNothing) {
  testing::UiScene scene;
  Engine& engine = scene.engine;
  Image& flash = scene.Rect("Flash", Vec2(0, 0), Vec2(100, 100)).Object().AddComponent<Image>();
  SceneObject& camera = engine.CreateObject("Camera");
  const Ref<SceneObject> cameraRef(camera);
  int landings = 0;
  engine.Step(1.0 / 60.0);

  const testing::AllocationCounter counting;
  for (int frame = 0; frame < 90; ++frame) {
    if (frame % 30 == 0) {
      flash.color = colors::kWhite;
      TweenImageColor(engine.GetTweens(), flash, Color(1, 1, 1, 0), 0.2f);
      engine.GetTweens()
          .RotateTo(camera.GetTransform(), Quat(Vec3(0, 0.5f * static_cast<float>(frame), 0)), 0.2f)
          .SetEase(Ease::Flash)
          .OnComplete([cameraRef, &landings] {
            if (cameraRef) ++landings;
          });
    }
    engine.Step(1.0 / 60.0);
  }
  EXPECT_EQ(counting.Count(), 0);
  EXPECT_EQ(landings, 3);
  EXPECT_EQ(flash.color.a, 0.0f);
}

// Keys the store does not hold yet, written in running frames and saved to the file, then more
// after each scene load (which makes room for new keys again).
TEST(EngineAllocationTest, TheFirstWriteOfAKeyAllocatesNothing) {
  testing::TempDir dir;
  const std::string path = (dir / "prefs.db").string();
  std::vector<std::string> keys;
  for (int i = 0; i < 15; ++i) keys.push_back("LevelReachedOnThisDevice_" + std::to_string(i));
  {
    EngineOptions options;
    options.prefsPath = path;
    options.scenes = {{"Level", [](Engine&) {}}};
    Engine engine(std::move(options));
    for (int load = 0; load < 3; ++load) {
      ASSERT_TRUE(engine.LoadSceneNow("Level"));
      engine.Step(1.0 / 60.0);
      const testing::AllocationCounter counting;
      for (int i = 0; i < 5; ++i) {
        engine.GetPrefs().SetInt(keys[static_cast<size_t>(5 * load + i)], 5 * load + i);
        engine.Step(1.0 / 60.0);
      }
      EXPECT_EQ(counting.Count(), 0) << "after load " << load;
    }
    EXPECT_EQ(engine.GetPrefs().PendingWrites(), 0u);
  }
  Log log;
  const PreferencesStore reread(log, path);
  for (size_t i = 0; i < keys.size(); ++i)
    EXPECT_EQ(reread.GetInt(keys[i], -1), static_cast<int>(i)) << keys[i];
}

// Starts a sequence and a call by name the frame it is told to.
class Burst : public Component {
 public:
  static void DeclareOperations(Operations<Burst>& ops) {
    ops.Add("Call", &Burst::Call);
    ops.AddSequence("Wait", &Burst::Wait);
  }
  bool go = false;
  int calls = 0;
  int waits = 0;
  void OnFrame() override {
    if (!std::exchange(go, false)) return;
    StartSequence("Wait");
    Invoke("Call", 0.05f);
  }
  void Call() { ++calls; }
  Sequence Wait() {
    co_await WaitSeconds{0.1f};
    ++waits;
  }
};

// A fresh engine's first burst: twenty sequences and twenty calls started in one frame.
TEST(EngineAllocationTest, AFreshEnginesFirstBurstOfSequencesAndCallsAllocatesNothing) {
  Engine engine;
  std::vector<Burst*> bursts;
  for (int i = 0; i < 20; ++i)
    bursts.push_back(&engine.CreateObject("Burst").AddComponent<Burst>());
  engine.Step(1.0 / 60.0);

  const testing::AllocationCounter counting;
  for (Burst* burst : bursts) burst->go = true;
  for (int frame = 0; frame < 12; ++frame) engine.Step(1.0 / 60.0);
  EXPECT_EQ(counting.Count(), 0);
  for (const Burst* burst : bursts) {
    EXPECT_EQ(burst->calls, 1);
    EXPECT_EQ(burst->waits, 1);
  }
}

// Runs every per-frame hook.
class Ticker : public Component {
 public:
  int ticks = 0;
  void OnPhysicsStep() override { ++ticks; }
  void OnFrame() override { ++ticks; }
  void OnLateFrame() override { ++ticks; }
};

// Components that start in a running level (an effect switched on in the fight) join the hook
// lists without allocating, in a fresh engine whose scene had only a few of them to start.
TEST(EngineAllocationTest, ComponentsStartingInARunningLevelAllocateNothing) {
  Ticker* player = nullptr;
  SceneObject* effects = nullptr;
  std::vector<Ticker*> tickers;
  EngineOptions options;
  options.scenes = {
      {"Level", [&](Engine& engine) {
         player = &engine.CreateObject("Player").AddComponent<Ticker>();
         effects = &engine.CreateObject("Effects");
         for (int i = 0; i < 40; ++i)
           tickers.push_back(
               &engine.CreateObject("Spark", &effects->GetTransform()).AddComponent<Ticker>());
         effects->SetActive(false);
       }}};
  Engine engine(std::move(options));
  ASSERT_TRUE(engine.LoadSceneNow("Level"));
  for (int frame = 0; frame < 3; ++frame) engine.Step(1.0 / 60.0);

  const testing::AllocationCounter counting;
  effects->SetActive(true);
  for (int frame = 0; frame < 5; ++frame) engine.Step(1.0 / 60.0);
  EXPECT_EQ(counting.Count(), 0);
  EXPECT_GT(player->ticks, 0);
  for (const Ticker* ticker : tickers) EXPECT_GT(ticker->ticks, 0);
}

}  // namespace
}  // namespace thumparo
