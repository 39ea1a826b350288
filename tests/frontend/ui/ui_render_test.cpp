#include <gtest/gtest.h>

#include <optional>

#include "frontend/gl/frame_capture.h"
#include "frontend/gl/gl.h"
#include "frontend/render_gl_context.h"
#include "frontend/ui/ad_overlay_layout.h"
#include "frontend/ui/ui_renderer.h"
#include "platform/ads/ad_networks.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_test_scene.h"

namespace thumparo {
namespace {

// A tall window: the canvas sits at half size with 120-pixel bars above and below.
constexpr int kWidth = 540;
constexpr int kHeight = 1200;
constexpr Color kBackground{0.1f, 0.2f, 0.6f, 1};

Color PixelAt(const FramePixels& frame, int x, int yFromTop) {
  const uint8_t* p = frame.At(x, yFromTop);
  return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

bool Near(Color a, Color b, float tolerance = 0.06f) {
  return glm::length(Vec3(a) - Vec3(b)) < tolerance;
}

// Where a canvas point lands in the picture (x, y from the top).
glm::ivec2 PictureOf(Vec2 canvas) {
  return {static_cast<int>(canvas.x * 0.5f), kHeight - 120 - static_cast<int>(canvas.y * 0.5f)};
}

// How many pixels of `color` a row of the picture holds.
int RunOf(const FramePixels& frame, int yFromTop, Color color) {
  int count = 0;
  for (int x = 0; x < frame.width; ++x) count += Near(PixelAt(frame, x, yFromTop), color);
  return count;
}

class UiRendering : public ::testing::Test {
 protected:
  testing::GlTestContext gl{kWidth, kHeight};
  testing::UiScene ui;

  Image& AddImage(const char* name, Vec2 at, Vec2 size, Color color) {
    Image& image = ui.Rect(name, at, size).Object().AddComponent<Image>();
    image.color = color;
    return image;
  }
  // `preparedAt` is the size the CPU half of the frame was made ahead for (none: not ahead).
  FramePixels Draw(std::optional<glm::ivec2> preparedAt = std::nullopt) {
    UiRenderer renderer;
    if (preparedAt) renderer.Prepare(ui.engine, preparedAt->x, preparedAt->y);
    std::string error;
    EXPECT_TRUE(renderer.Initialize(error)) << error;
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(kBackground.r, kBackground.g, kBackground.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer.Render(ui.engine, kWidth, kHeight);
    EXPECT_GT(renderer.LastDrawCalls(), 0);
    return ReadFramePixels(kWidth, kHeight);
  }
};

TEST_F(UiRendering, ImagesFillsAndTextLandWhereTheCanvasPutsThem) {
  THUMPARO_SKIP_WITHOUT_GL(gl);
  AddImage("Red", {-270, 480}, {200, 200}, {1, 0, 0, 1});  // centre at canvas (270, 1440)
  Image& bar = AddImage("Bar", {0, -560}, {400, 100}, {0, 1, 0, 1});  // canvas (540, 400)
  bar.fillMethod = FillMethod::Horizontal;
  bar.SetFillAmount(0.5f);
  AddImage("Card", {0, 0}, {600, 200}, colors::kWhite);
  Text& label = ui.Rect("Label", {0, 0}, {600, 200}).Object().AddComponent<Text>();
  label.text = "HELLO";
  label.fontSize = 120;
  const FramePixels frame = Draw();

  const glm::ivec2 red = PictureOf({270, 1440});
  EXPECT_TRUE(Near(PixelAt(frame, red.x, red.y), colors::kRed));
  // Square on the screen, 100 pixels a side: scaled, never stretched.
  EXPECT_NEAR(RunOf(frame, red.y, colors::kRed), 100, 2);
  int column = 0;
  for (int y = 0; y < kHeight; ++y) column += Near(PixelAt(frame, red.x, y), colors::kRed);
  EXPECT_NEAR(column, 100, 2);

  const glm::ivec2 bar_ = PictureOf({540, 400});
  EXPECT_TRUE(Near(PixelAt(frame, bar_.x - 50, bar_.y), {0, 1, 0, 1}));
  EXPECT_TRUE(Near(PixelAt(frame, bar_.x + 50, bar_.y), kBackground));  // past the fill
  EXPECT_NEAR(RunOf(frame, bar_.y, {0, 1, 0, 1}), 100, 2);

  // The label's dark glyphs sit on the card, in its middle.
  const glm::ivec2 card = PictureOf({540, 960});
  int dark = 0, darkOutside = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      if (!Near(PixelAt(frame, x, y), colors::kBlack, 0.3f)) continue;
      const bool onCard = std::abs(x - card.x) < 150 && std::abs(y - card.y) < 50;
      (onCard ? dark : darkOutside)++;
    }
  EXPECT_GT(dark, 300);
  EXPECT_EQ(darkOutside, 0);

  // Nothing is drawn on the bars.
  EXPECT_TRUE(Near(PixelAt(frame, kWidth / 2, 60), kBackground));
  EXPECT_TRUE(Near(PixelAt(frame, kWidth / 2, kHeight - 60), kBackground));
}

// White text on a white card: plain it vanishes, outlined its dark rim shows, around the glyphs
// only, with a soft shadow under it.
TEST_F(UiRendering, AnOutlinedLabelReadsOnABackgroundOfItsOwnColour) {
  THUMPARO_SKIP_WITHOUT_GL(gl);
  for (const bool outline : {false, true}) {
    const float y = outline ? -300.0f : 300.0f;
    AddImage(outline ? "OutlinedCard" : "PlainCard", {0, y}, {800, 300}, colors::kWhite);
    Text& label =
        ui.Rect(outline ? "Outlined" : "Plain", {0, y}, {800, 300}).Object().AddComponent<Text>();
    label.text = "READ";
    label.fontSize = 120;
    label.color = colors::kWhite;
    label.outline = outline;
  }
  const FramePixels frame = Draw();
  const auto darkOn = [&](float canvasY) {
    const glm::ivec2 centre = PictureOf({540, 960 + canvasY});
    int dark = 0;
    for (int y = centre.y - 70; y < centre.y + 70; ++y)
      for (int x = centre.x - 195; x < centre.x + 195; ++x) dark += PixelAt(frame, x, y).r < 0.5f;
    return dark;
  };
  EXPECT_EQ(darkOn(300), 0) << "plain white on white";
  EXPECT_GT(darkOn(-300), 400) << "no rim";
  // The rim hugs the letters: the card's corners stay white.
  const glm::ivec2 corner = PictureOf({540 - 380, 960 - 300 - 130});
  EXPECT_TRUE(Near(PixelAt(frame, corner.x, corner.y), colors::kWhite));
}

TEST_F(UiRendering, APressedButtonIsDarkerAndSmaller) {
  THUMPARO_SKIP_WITHOUT_GL(gl);
  const Color blue{0.2f, 0.5f, 1.0f, 1};
  Image& idle = AddImage("Idle", {-250, 0}, {300, 300}, blue);
  Image& pressed = AddImage("Pressed", {250, 0}, {300, 300}, blue);
  idle.Object().AddComponent<Button>();
  pressed.Object().AddComponent<Button>();
  ASSERT_TRUE(ui.engine.GetUi().PressObject("Pressed"));
  const FramePixels frame = Draw();

  const glm::ivec2 left = PictureOf({290, 960});
  const glm::ivec2 right = PictureOf({790, 960});
  const Color idleColor = PixelAt(frame, left.x, left.y);
  const Color pressedColor = PixelAt(frame, right.x, right.y);
  EXPECT_TRUE(Near(idleColor, blue));
  EXPECT_LT(pressedColor.b, idleColor.b - 0.1f);
  int idleWidth = 0, pressedWidth = 0;
  for (int x = 0; x < kWidth; ++x) {
    const Color c = PixelAt(frame, x, left.y);
    idleWidth += x < kWidth / 2 && Near(c, idleColor);
    pressedWidth += x >= kWidth / 2 && Near(c, pressedColor);
  }
  EXPECT_NEAR(idleWidth, 150, 2);
  EXPECT_LT(pressedWidth, idleWidth - 5);
}

TEST_F(UiRendering, AFullScreenAdvertCoversEverythingAndShowsItsCloseButton) {
  THUMPARO_SKIP_WITHOUT_GL(gl);
  AddImage("Everything", {0, 0}, {1080, 1920}, {1, 0, 0, 1});
  auto interstitial = ui.engine.GetAds().Primary().CreateInterstitial("unit");
  interstitial->ForceLoaded();
  interstitial->Show();
  for (int frame = 0; frame < 150 && !ui.engine.GetAds().Overlay()->closable; ++frame)
    ui.engine.Step(1.0 / 60.0);
  ASSERT_TRUE(ui.engine.GetAds().Overlay()->closable);
  const FramePixels frame = Draw();

  int red = 0;
  for (int y = 0; y < kHeight; y += 4)
    for (int x = 0; x < kWidth; x += 4) red += Near(PixelAt(frame, x, y), colors::kRed, 0.3f);
  EXPECT_EQ(red, 0);
  // The backdrop reaches over the bars too.
  EXPECT_FALSE(Near(PixelAt(frame, kWidth / 2, 10), kBackground));
  // The close button: a light disc in the corner of the canvas.
  const UiBox close = LayOutAdOverlay(Canvas::kReferenceSize).closeButton;
  const glm::ivec2 rim = PictureOf({close.min.x + close.Size().x * 0.2f, close.Center().y});
  EXPECT_GT(PixelAt(frame, rim.x, rim.y).r, 0.8f);
}

// The pictures and texts made ahead are the ones the frame draws; made for another size they are
// not used, and the frame is the same either way.
class UiPreparedAhead : public UiRendering, public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(UiPreparedAhead, DrawsTheSamePicture) {
  THUMPARO_SKIP_WITHOUT_GL(gl);
  ui.Rect("Panel", {0, 300}, {700, 300}).Object().AddComponent<Image>().sprite =
      MakeSprite("panel");
  ui.Rect("Diamond", {-300, -300}, {160, 160}).Object().AddComponent<Image>().sprite =
      MakeSprite("diamond");
  Text& title = ui.Rect("Title", {0, 300}, {700, 300}).Object().AddComponent<Text>();
  title.text = "Level";
  title.fontSize = 110;
  title.outline = true;
  Text& wrapped = ui.Rect("Wrapped", {100, -300}, {500, 400}).Object().AddComponent<Text>();
  wrapped.text = "A line too long to stay on one line";
  wrapped.fontSize = 60;
  const FramePixels plain = Draw();
  const FramePixels ahead = Draw(GetParam());
  EXPECT_TRUE(ahead.rgba == plain.rgba);
}

INSTANTIATE_TEST_SUITE_P(Sizes, UiPreparedAhead,
                         ::testing::Values(glm::ivec2(kWidth, kHeight), glm::ivec2(300, 400)),
                         [](const auto& p) { return "At" + std::to_string(p.param.x); });

}  // namespace
}  // namespace thumparo
