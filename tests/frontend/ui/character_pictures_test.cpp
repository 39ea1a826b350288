// The shop's pictures of a character as they are drawn: dressed, the character's look; as a
// silhouette (a locked character's preview), its outline in one dark colour with nothing of its
// look showing through, whatever it wears.
#include "content/menu/character_pictures.h"

#include <gtest/gtest.h>

#include <string>

#include "content/characters.h"
#include "frontend/gl/frame_capture.h"
#include "frontend/gl/gl.h"
#include "frontend/render_gl_context.h"
#include "frontend/render_pixels.h"
#include "frontend/ui/ui_renderer.h"
#include "platform/ui/ui_test_scene.h"

namespace thumparo {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
const Color kBackground{0.9f, 0.92f, 0.95f, 1};
// The picture's box on the canvas (1080 x 1920, centred) and on the screen, at half that.
constexpr Vec2 kBox{400, 500};

struct PictureCase {
  int character;
  PictureLook look;
};

class CharacterPictureTest : public ::testing::TestWithParam<PictureCase> {
 protected:
  FramePixels Draw() {
    const CharacterLook& character = Characters()[static_cast<size_t>(GetParam().character)];
    CharacterPicture(ui.engine, ui.canvas->Object().GetTransform(), "Picture",
                     {Vec2(0.5f), Vec2(0), kBox}, character, GetParam().look);
    UiRenderer renderer;
    std::string error;
    EXPECT_TRUE(renderer.Initialize(error)) << error;
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(kBackground.r, kBackground.g, kBackground.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer.Render(ui.engine, kWidth, kHeight);
    FramePixels frame = ReadFramePixels(kWidth, kHeight);
    testing::KeepRender(frame);
    return frame;
  }

  testing::GlTestContext gl{kWidth, kHeight};
  testing::UiScene ui{kWidth * 2, kHeight * 2};
};

TEST_P(CharacterPictureTest, ASilhouetteIsOneDarkColourAndADressedOneShowsTheLook) {
  THUMPARO_SKIP_WITHOUT_GL(gl);
  const CharacterLook& character = Characters()[static_cast<size_t>(GetParam().character)];
  const FramePixels frame = Draw();
  const int x0 = kWidth / 2 - static_cast<int>(kBox.x / 4), x1 = kWidth - x0;
  const int y0 = kHeight / 2 - static_cast<int>(kBox.y / 4), y1 = kHeight - y0;
  int dark = 0, body = 0, otherwise = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint8_t* pixel = frame.At(x, y);
      if (testing::Distance(pixel, kSilhouette) < 0.05f) ++dark;
      if (testing::Distance(pixel, character.color) < 0.05f) ++body;
      // Edges blend the picture into the background and nothing else.
      if (testing::DistanceToSpan(pixel, kBackground, kSilhouette) > 0.05f) ++otherwise;
    }
  if (GetParam().look == PictureLook::Silhouette) {
    EXPECT_GT(dark, 2000) << "the outline is there";
    EXPECT_EQ(otherwise, 0) << "no colour of the character shows";
  } else {
    EXPECT_GT(body, 2000) << "in the character's own colour";
    EXPECT_LT(dark, body / 50) << "not in the dark (a few edge pixels of the eyes may come near)";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Characters, CharacterPictureTest,
    ::testing::Values(PictureCase{0, PictureLook::Dressed}, PictureCase{0, PictureLook::Silhouette},
                      PictureCase{2, PictureLook::Dressed}, PictureCase{2, PictureLook::Silhouette},
                      PictureCase{6, PictureLook::Silhouette}, PictureCase{8, PictureLook::Dressed},
                      PictureCase{8, PictureLook::Silhouette}),
    [](const auto& p) {
      return Characters()[static_cast<size_t>(p.param.character)].name +
             (p.param.look == PictureLook::Silhouette ? "Silhouette" : "Dressed");
    });

}  // namespace
}  // namespace thumparo
