/*
 * Runs widget tweens through the engine's TweenRunner and checks where they leave the widget and
 * which object owns them. Tweens advance as the engine steps, so each test starts them first, then
 * steps frames and reads the results.
 */
#include "platform/ui/ui_tweens.h"

#include <gtest/gtest.h>

#include "platform/ui/image.h"
#include "ui_test_scene.h"

namespace thumparo {
namespace {

TEST(UiTweensTest, AnchoredAndWorldTweensMoveTheSameWidget) {
  testing::UiScene ui;
  UiRect& human = ui.Rect("human", {0, 0}, {200, 400});
  UiRect& next = ui.Rect("nextBtn", {0, -600}, {300, 120});
  TweenRunner& tweens = ui.engine.GetTweens();
  TweenAnchorPosY(tweens, human, 750, 0.25f);
  tweens.MoveY(next.GetTransform(), 380, 0.2f);
  // 20 frames are a third of a second, past the end of both tweens, so exact end values can be
  // expected.
  testing::StepFrames(ui.engine, 20);
  EXPECT_NEAR(human.AnchoredPosition().y, 750, 1e-3);
  EXPECT_NEAR(human.AnchoredPosition().x, 0, 1e-3);
  EXPECT_NEAR(next.GetTransform().Position().y, 380, 1e-3);
  // The world tween shows up in the anchored position, measured from the canvas centre at 960: 380
  // - 960 = -580.
  EXPECT_NEAR(next.AnchoredPosition().y, 380 - 960, 1e-3);
}

TEST(UiTweensTest, TheWidgetIsTheTarget) {
  testing::UiScene ui;
  UiRect& rect = ui.Rect("flashImg", {0, 0}, {1080, 1920});
  Image& flash = rect.Object().AddComponent<Image>();
  TweenRunner& tweens = ui.engine.GetTweens();
  FadeImage(tweens, flash, 0, 1.0f);
  TweenAnchorPosX(tweens, rect, 100, 1.0f);
  // This tween belongs to the transform, not to the rectangle, so the Kill on `rect` below must
  // leave it running.
  tweens.Scale(rect.GetTransform(), {2, 2, 2}, 1.0f);

  testing::StepFrames(ui.engine, 30);
  // Half of the one-second fade has passed, so alpha is about halfway from 1 to 0.
  EXPECT_NEAR(flash.color.a, 0.5f, 0.05f);
  // Passing false stops the fade where it is; passing true, as on the next line, first jumps the
  // tween to its end value of 100.
  EXPECT_EQ(tweens.Kill(flash, false), 1);
  EXPECT_EQ(tweens.Kill(rect, true), 1);  // the anchored tween, not the transform's
  EXPECT_NEAR(rect.AnchoredPosition().x, 100, 1e-3);
  testing::StepFrames(ui.engine, 30);
  EXPECT_NEAR(rect.GetTransform().LocalScale().x, 2, 1e-3);
  // Alpha hasn't moved in the second half, so the fade really stopped, while the scale tween ran
  // on to 2.
  EXPECT_NEAR(flash.color.a, 0.5f, 0.05f);
  EXPECT_FLOAT_EQ(flash.color.r, 1);
}

}  // namespace
}  // namespace thumparo
