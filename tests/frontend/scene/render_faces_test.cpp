// A near figure's face shows its mood and its body springs as its reaction says; a far one is
// drawn without a face. The figure faces the camera a few units away on a white stage.
#include <gtest/gtest.h>

#include <memory>

#include "frontend/gl/frame_capture.h"
#include "frontend/render_gl_context.h"
#include "frontend/render_pixels.h"
#include "frontend/render_test_scene.h"
#include "frontend/scene/scene_renderer.h"

namespace thumparo {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
const Color kBody{0.3f, 0.5f, 1.0f, 1};

// What a face is drawn in, told apart from the blue body and the white stage.
struct FacePixels {
  int eyes = 0;       // near black
  int mouth = 0;      // dark red
  int stars = 0;      // yellow
  int top = kHeight;  // the highest row (from the top) the figure reaches
};

FacePixels Read(const FramePixels& frame) {
  FacePixels seen;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) {
      const Vec3 c = testing::Rgb(frame.At(x, y));
      if (c.r < 0.2f && c.g < 0.2f && c.b < 0.25f) ++seen.eyes;
      if (c.r > 0.2f && c.r > 2 * c.g && c.r > 1.6f * c.b) ++seen.mouth;
      if (c.r > 0.7f && c.g > 0.55f && c.b < 0.35f) ++seen.stars;
      if (c.b > c.r + 0.25f) seen.top = std::min(seen.top, y);
    }
  return seen;
}

class FaceRendering : public ::testing::Test {
 protected:
  // The figure `distance` units in front of the camera, turned to it, its reaction set by `react`
  // at the scene's present moment.
  template <class React>
  FacePixels Draw(float distance, React react) {
    Engine engine(EngineOptions{.screenWidth = kWidth, .screenHeight = kHeight});
    engine.GetRender().SetSkyMaterial(Material::Sky("Sky", colors::kWhite, colors::kWhite));
    SceneObject& camera = engine.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPosition({0, 1.5f, 0});
    camera.AddComponent<Camera>();
    SceneObject& figure = testing::AddFigure(engine, "Figure", {0, 0, distance}, kBody, "Idle");
    figure.GetTransform().SetEulerAngles({0, 180, 0});
    engine.Step(1.0 / 60.0);
    react(figure.GetComponent<SkinnedRenderer>()->reaction, engine.GetTime().time);
    SceneRenderer renderer;
    std::string error;
    EXPECT_TRUE(renderer.Initialize(error)) << error;
    renderer.Render(engine, kWidth, kHeight);
    const FramePixels frame = ReadFramePixels(kWidth, kHeight);
    testing::KeepRender(frame, "_" + std::to_string(++drawn_));
    return Read(frame);
  }
  FacePixels Feeling(FigureMood mood, float distance = 2.5f) {
    return Draw(distance, [mood](FigureReaction& r, double now) { r.Feel(mood, now, 10); });
  }

  testing::GlTestContext gl{kWidth, kHeight};
  int drawn_ = 0;
};

TEST_F(FaceRendering, EachMoodPullsItsOwnFace) {
  THUMPARO_SKIP_WITHOUT_GL(gl);
  const FacePixels neutral = Feeling(FigureMood::Neutral);
  EXPECT_GT(neutral.eyes, 40);
  EXPECT_GT(neutral.mouth, 20);
  EXPECT_EQ(neutral.stars, 0);

  const FacePixels grin = Feeling(FigureMood::Grin);
  EXPECT_GT(grin.mouth, 2 * neutral.mouth) << "a wide open mouth";
  EXPECT_LT(grin.eyes, neutral.eyes) << "eyes squeezed by the cheeks";

  const FacePixels wince = Feeling(FigureMood::Wince);
  EXPECT_LT(wince.eyes, neutral.eyes * 3 / 4) << "eyes pinched shut";
  EXPECT_LT(wince.mouth, neutral.mouth * 3 / 2);

  const FacePixels dizzy = Feeling(FigureMood::Dizzy);
  EXPECT_GT(dizzy.stars, 30) << "stars circling the head";
  EXPECT_GT(dizzy.eyes, 20) << "crossed eyes";
}

TEST_F(FaceRendering, AMoodEndsInTheNeutralFace) {
  THUMPARO_SKIP_WITHOUT_GL(gl);
  const FacePixels neutral = Feeling(FigureMood::Neutral);
  const FacePixels over = Draw(2.5f, [](FigureReaction& r, double now) {
    r.Feel(FigureMood::Dizzy, now - 2, 1);  // felt two seconds ago, for one
  });
  EXPECT_EQ(over.stars, 0);
  EXPECT_EQ(over.mouth, neutral.mouth);
}

TEST_F(FaceRendering, AFarFigureIsDrawnWithoutAFace) {
  THUMPARO_SKIP_WITHOUT_GL(gl);
  const FacePixels far = Feeling(FigureMood::Dizzy, 40);
  EXPECT_EQ(far.eyes, 0);
  EXPECT_EQ(far.mouth, 0);
  EXPECT_EQ(far.stars, 0);
  EXPECT_LT(far.top, kHeight) << "the figure itself is there";
}

TEST_F(FaceRendering, AStretchMakesTheFigureTallerAndASquashShorter) {
  THUMPARO_SKIP_WITHOUT_GL(gl);
  const auto bounced = [this](float amount) {
    return Draw(5, [amount](FigureReaction& r, double now) { r.Bounce(now, amount); }).top;
  };
  const int rest = bounced(0);
  EXPECT_LT(bounced(0.3f), rest - 10) << "the top higher on the screen";
  EXPECT_GT(bounced(-0.3f), rest + 10);
}

}  // namespace
}  // namespace thumparo
