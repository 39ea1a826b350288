// Stepping running tweens must not touch the heap: this file counts every operator new of the
// test program while a frame of tweens runs.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_runner.h"
#include "support/allocation_counter.h"

namespace thumparo {
namespace {

TEST(TweenAllocationTest, SteppingRunningTweensAllocatesNothing) {
  Engine engine;
  TweenRunner& tweens = engine.GetTweens();
  std::vector<SpriteRenderer*> sprites;
  for (int i = 0; i < 50; ++i) {
    SceneObject& object = engine.CreateObject("o");
    Transform& t = object.GetTransform();
    sprites.push_back(&object.AddComponent<SpriteRenderer>());
    tweens.MoveX(t, 8.5f, 2.0f).SetEase(Ease::Flash).SetLoops(-1, LoopType::Yoyo);
    tweens.Rotate(t, {0, 12, 0}, 1.0f).SetLoops(-1, LoopType::Incremental);
    tweens.SpriteColor(*sprites.back(), colors::kClear, 0.3f).SetLoops(-1);
    float value = 0;
    tweens
        .TweenFloat(
            t, [value] { return value; }, [](float) {}, 1.0f, 0.5f)
        .SetLoops(-1);
  }
  // Short tweens that end (and free their slots) while the others run.
  for (int i = 0; i < 20; ++i)
    tweens.Scale(sprites[i]->GetTransform(), {2, 2, 2}, 0.01f * i).SetEase(Ease::OutElastic);
  tweens.Step(1.0f / 60.0f);

  const testing::AllocationCounter counting;
  for (int frame = 0; frame < 120; ++frame) tweens.Step(1.0f / 60.0f);
  EXPECT_EQ(counting.Count(), 0);
  EXPECT_EQ(tweens.ActiveCount(), 200);
}

}  // namespace
}  // namespace thumparo
