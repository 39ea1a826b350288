/*
 * Checks the order in which a component's hooks run, from creation to destruction. Recorders write
 * lines such as a.OnFrame into a journal owned by the fixture, and the tests compare it with the
 * expected list. Creating, switching and destroying objects runs hooks at once, while the
 * first-frame and frame hooks wait for Step, so several tests clear the journal in between to see
 * one phase by itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/recorder.h"

namespace thumparo {
namespace {

using ::testing::ElementsAre;
using testing::Recorder;
using testing::StepFrames;

class LifecycleTest : public ::testing::Test {
 protected:
  // Journal and label are set only after AddComponent returns. On an active object outside a scene
  // build, OnCreate and OnEnable have run by then and leave no line; in a scene build or on an
  // inactive object they come later and are recorded.
  Recorder& AddRecorder(SceneObject& object, const std::string& label) {
    auto& recorder = object.AddComponent<Recorder>();
    recorder.journal = &journal;
    recorder.label = label;
    return recorder;
  }

  // Lives in the fixture so that it outlasts the engine each test builds locally, whose recorders
  // point to it.
  std::vector<std::string> journal;
};

TEST_F(LifecycleTest, SceneLoadCreatesEveryObjectBeforeAnyFirstFrame) {
  EngineOptions options;
  options.scenes.push_back({"Level", [this](Engine& engine) {
                              AddRecorder(engine.CreateObject("a"), "a");
                              AddRecorder(engine.CreateObject("b"), "b");
                              // Nothing runs while the scene is being built.
                              EXPECT_TRUE(journal.empty());
                            }});
  Engine engine(std::move(options));
  ASSERT_TRUE(engine.LoadSceneNow("Level"));
  EXPECT_THAT(journal, ElementsAre("a.OnCreate", "a.OnEnable", "b.OnCreate", "b.OnEnable"));

  journal.clear();
  engine.Step(1.0 / 60.0);
  // Within a frame the order goes by hook, then by object: b.OnFrame has run before a.OnLateFrame.
  EXPECT_THAT(journal, ElementsAre("a.OnFirstFrame", "b.OnFirstFrame", "a.OnFrame", "b.OnFrame",
                                   "a.OnLateFrame", "b.OnLateFrame"));
}

TEST_F(LifecycleTest, PhysicsStepsFollowTheAccumulator) {
  Engine engine;
  // Recorders leave physics steps out unless asked, which keeps them out of the lists the other
  // tests expect.
  AddRecorder(engine.CreateObject("a"), "a").notePhysicsSteps = true;
  journal.clear();
  int physicsSteps = 0;
  // A frame of 1/60 s is shorter than a step, so at least ten of the sixty frames run none, and
  // the steps must be summed over all frames.
  for (int frame = 0; frame < 60; ++frame) {
    engine.Step(1.0 / 60.0);
    physicsSteps += static_cast<int>(std::count(journal.begin(), journal.end(), "a.OnPhysicsStep"));
    journal.clear();
  }
  EXPECT_EQ(physicsSteps, 50);  // one simulated second at 0.02 s a step
}

TEST_F(LifecycleTest, InactiveObjectRunsNothingUntilActivated) {
  Engine engine;
  SceneObject& object = engine.CreateObject("template");
  // Switched off before the recorder is added, because on an active object OnCreate would run at
  // once.
  object.SetActive(false);
  AddRecorder(object, "t");
  StepFrames(engine, 3);
  EXPECT_TRUE(journal.empty());

  object.SetActive(true);
  // Both hooks run inside SetActive; the first-frame hook waits for the next Step.
  EXPECT_THAT(journal, ElementsAre("t.OnCreate", "t.OnEnable"));
  journal.clear();
  engine.Step(1.0 / 60.0);
  EXPECT_THAT(journal, ElementsAre("t.OnFirstFrame", "t.OnFrame", "t.OnLateFrame"));
}

TEST_F(LifecycleTest, ChildOfInactiveParentWaitsForTheParent) {
  Engine engine;
  SceneObject& parent = engine.CreateObject("parent");
  parent.SetActive(false);
  SceneObject& child = engine.CreateObject("child", &parent.GetTransform());
  AddRecorder(child, "c");
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(journal.empty());
  parent.SetActive(true);
  EXPECT_THAT(journal, ElementsAre("c.OnCreate", "c.OnEnable"));
  parent.SetActive(false);
  // Switching the parent off reaches the child as OnDisable alone.
  EXPECT_THAT(journal, ElementsAre("c.OnCreate", "c.OnEnable", "c.OnDisable"));
}

TEST_F(LifecycleTest, DisabledComponentLeavesTheFrameAndComesBack) {
  Engine engine;
  Recorder& recorder = AddRecorder(engine.CreateObject("a"), "a");
  engine.Step(1.0 / 60.0);
  journal.clear();
  recorder.SetEnabled(false);
  // This frame adds no line, since the recorder is disabled.
  engine.Step(1.0 / 60.0);
  recorder.SetEnabled(true);
  engine.Step(1.0 / 60.0);
  // Started once only: re-enabling does not run the first-frame hook again.
  EXPECT_THAT(journal, ElementsAre("a.OnDisable", "a.OnEnable", "a.OnFrame", "a.OnLateFrame"));
}

// Re-enabled in its own first-frame hook, it stands on the frame list once: one OnFrame a frame,
// and nothing left on the list once it is destroyed.
class Blinker : public Recorder {
 public:
  void OnFirstFrame() override {
    // Called first, so that the journal notes OnFirstFrame before the two lines the switching
    // adds.
    Recorder::OnFirstFrame();
    SetEnabled(false);
    SetEnabled(true);
  }
};

TEST_F(LifecycleTest, ReEnabledInItsFirstFrameRunsOncePerFrame) {
  Engine engine;
  SceneObject& object = engine.CreateObject("a");
  Blinker& blinker = object.AddComponent<Blinker>();
  blinker.journal = &journal;
  blinker.label = "a";
  StepFrames(engine, 2);
  // A second place on the frame list would show here as two a.OnFrame lines before one
  // a.OnLateFrame.
  EXPECT_THAT(journal, ElementsAre("a.OnFirstFrame", "a.OnDisable", "a.OnEnable", "a.OnFrame",
                                   "a.OnLateFrame", "a.OnFrame", "a.OnLateFrame"));
  engine.DestroyImmediate(object);
  StepFrames(engine, 2);  // the sanitizer run catches a hook run on the freed component
}

TEST_F(LifecycleTest, DestroyRunsDisableThenDestroyForTheWholeTree) {
  Engine engine;
  SceneObject& parent = engine.CreateObject("parent");
  AddRecorder(parent, "p");
  AddRecorder(engine.CreateObject("child", &parent.GetTransform()), "c");
  journal.clear();
  engine.DestroyImmediate(parent);
  // Two passes over the tree, parent first in each: c is disabled before p gets its OnDestroy.
  EXPECT_THAT(journal, ElementsAre("p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"));
}

TEST_F(LifecycleTest, NeverCreatedComponentGetsNoDestroyHook) {
  Engine engine;
  SceneObject& object = engine.CreateObject("sleeping");
  object.SetActive(false);
  AddRecorder(object, "s");
  engine.DestroyImmediate(object);
  // OnDestroy pairs with OnCreate, which never ran here because the object was inactive before the
  // recorder was added.
  EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace thumparo
