/*
 * Checks that a Ref turns null once the object it points to is destroyed, either at once or at the
 * end of the frame, and that using a null one fails only the hook that used it. Published stores
 * itself in a static Ref when it is created, so a test can look at a handle no one clears by hand.
 * NeedsPartner goes through its Ref on each frame.
 */
#include <gtest/gtest.h>

#include "support/recorder.h"

namespace thumparo {
namespace {

using testing::StepFrames;

class Published : public Component {
 public:
  static inline Ref<Published> instance;
  void OnCreate() override { instance = this; }
};

class NeedsPartner : public Component {
 public:
  Ref<Published> partner;
  int framesRun = 0;
  void OnFrame() override {
    // Comes before the count so that a throw here leaves framesRun as it was; that is how the test
    // tells failed frames from good ones.
    partner->GetTransform();  // throws once the partner is gone
    ++framesRun;
  }
};

TEST(HandlesTest, ImmediateDestroyNullsHandlesAtOnce) {
  Engine engine;
  SceneObject& object = engine.CreateObject("published");
  object.AddComponent<Published>();
  Ref<SceneObject> handle(object);
  ASSERT_TRUE(Published::instance);
  engine.DestroyImmediate(object);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(Published::instance);
  EXPECT_EQ(Published::instance.Get(), nullptr);
}

TEST(HandlesTest, DeferredDestroyNullsHandlesAtTheEndOfTheFrame) {
  Engine engine;
  SceneObject& object = engine.CreateObject("published");
  object.AddComponent<Published>();
  engine.Destroy(object);
  EXPECT_TRUE(Published::instance) << "still alive until the end of the frame";
  engine.Step(1.0 / 60.0);
  EXPECT_FALSE(Published::instance);
}

TEST(HandlesTest, MissingReferenceFailsOnlyThatHookAndIsLogged) {
  Engine engine;
  SceneObject& target = engine.CreateObject("partner");
  auto& needs = engine.CreateObject("needs").AddComponent<NeedsPartner>();
  needs.partner = target.AddComponent<Published>();
  StepFrames(engine, 2);
  EXPECT_EQ(needs.framesRun, 2);
  engine.DestroyImmediate(target);
  StepFrames(engine, 2);
  EXPECT_EQ(needs.framesRun, 2);
  // One line for each of the two frames after the destroy: a failed hook is called again on the
  // next frame.
  EXPECT_EQ(engine.GetLog().Count("NeedsPartner.OnFrame: missing reference to a Published"), 2);
}

TEST(HandlesTest, RefsOfTheSameObjectCompareEqualAndConvertUpwards) {
  Engine engine;
  auto& published = engine.CreateObject("p").AddComponent<Published>();
  Ref<Published> a(published);
  Ref<Component> b = a;
  EXPECT_TRUE(b == a);
  EXPECT_EQ(b.Get(), &published);
}

}  // namespace
}  // namespace thumparo
