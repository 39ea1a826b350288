/*
 * Checks the camera's conversions between screen pixels, viewport fractions and world space, and
 * the choice of the main camera. The world-space test measures against the centre of the default
 * screen, 540 by 960, and shows that screen y grows upwards.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"

namespace thumparo {
namespace {

// A pixel position and the viewport point it must give; z is 0 because a flat screen point carries
// no depth.
struct ScreenCase {
  Vec2 pixels;
  Vec3 viewport;
};

class ScreenToViewportTest : public ::testing::TestWithParam<ScreenCase> {};

// Goes to the viewport and back, so both directions must use the same size. For example 540 / 1080
// = 0.5 and 480 / 1920 = 0.25, while 1296 / 1080 = 1.2 shows that nothing is clamped.
TEST_P(ScreenToViewportTest, DividesByTheScreenSize) {
  Engine engine;  // 1080 x 1920
  auto& camera = engine.CreateObject("Main Camera").AddComponent<Camera>();
  const Vec3 viewport = camera.ScreenToViewportPoint(GetParam().pixels);
  EXPECT_FLOAT_EQ(viewport.x, GetParam().viewport.x);
  EXPECT_FLOAT_EQ(viewport.y, GetParam().viewport.y);
  EXPECT_EQ(viewport.z, 0.0f);
  const Vec3 back = camera.ViewportToScreenPoint(viewport);
  EXPECT_NEAR(back.x, GetParam().pixels.x, 1e-3f);
  EXPECT_NEAR(back.y, GetParam().pixels.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Pointer, ScreenToViewportTest,
    ::testing::Values(ScreenCase{{0, 0}, {0, 0, 0}}, ScreenCase{{1080, 1920}, {1, 1, 0}},
                      ScreenCase{{540, 480}, {0.5f, 0.25f, 0}},
                      ScreenCase{{1296, -96}, {1.2f, -0.05f, 0}}));  // off screen stays linear

TEST(CameraTest, FollowsTheScreenSize) {
  Engine engine;
  auto& camera = engine.CreateObject("Main Camera").AddComponent<Camera>();
  // The camera exists before the resize, so it has to use the engine's current size: 200 / 800 =
  // 0.25.
  engine.SetScreenSize(800, 600);
  EXPECT_FLOAT_EQ(camera.ScreenToViewportPoint(Vec2(200, 300)).x, 0.25f);
  EXPECT_FLOAT_EQ(camera.Aspect(), 800.0f / 600.0f);
}

TEST(CameraTest, WorldToScreenUsesALeftHandedView) {
  Engine engine;
  auto& camera = engine.CreateObject("Main Camera").AddComponent<Camera>();
  Transform& transform = camera.GetTransform();
  transform.SetPosition({0, 10, -20});
  transform.SetEulerAngles({0, 90, 0});  // looking along world +x

  // A point 30 units straight ahead lands on the screen centre, and z returns its distance along
  // the view axis rather than a normalised depth.
  const Vec3 ahead = camera.WorldToScreenPoint({30, 10, -20});
  EXPECT_NEAR(ahead.x, 540.0f, 1e-2f);
  EXPECT_NEAR(ahead.y, 960.0f, 1e-2f);
  EXPECT_NEAR(ahead.z, 30.0f, 1e-4f);
  // Right of the view is world -z; up is world +y.
  EXPECT_GT(camera.WorldToScreenPoint({30, 10, -25}).x, 540.0f);
  EXPECT_GT(camera.WorldToScreenPoint({30, 12, -20}).y, 960.0f);
  // The top edge of the view: half the vertical field of view above the axis.
  const float top = 30.0f * std::tan(glm::radians(camera.fieldOfView / 2));
  // The height comes from the camera's own fieldOfView at the same depth of 30, so the result must
  // be 1 whatever the default angle is.
  EXPECT_NEAR(camera.WorldToViewportPoint({30, 10 + top, -20}).y, 1.0f, 1e-4f);
}

// The tagged camera wins over one created earlier. Without an enabled tagged camera another
// enabled one is used, and with no camera at all the result is null.
TEST(CameraTest, MainIsTheTaggedEnabledCamera) {
  Engine engine;
  EXPECT_EQ(Camera::Main(engine), nullptr);
  auto& other = engine.CreateObject("minimap").AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(engine), &other);
  SceneObject& object = engine.CreateObject("Main Camera");
  object.SetTag("MainCamera");
  auto& main = object.AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(engine), &main);
  main.SetEnabled(false);
  EXPECT_EQ(Camera::Main(engine), &other);
}

}  // namespace
}  // namespace thumparo
