/*
 * Paints sprites by name into square textures and inspects the raw RGBA bytes. The helpers below
 * read the alpha channel, which is how the tests tell drawn, clear and softened pixels apart. The
 * picture for a name nobody draws serves as the yardstick: its shape is checked once, then each
 * known name must differ from it. The last test leaves pixels aside and asks for the nine-slice
 * border.
 */
#include "frontend/ui/sprite_painter.h"

#include <gtest/gtest.h>

#include <string>

namespace thumparo {
namespace {

constexpr int kPixels = 64;

// Pixels are four bytes with alpha last, so in a 64-wide texture (2, 32) reads byte (32 * 64 + 2)
// * 4 + 3 = 8203. There is no range check: x and y must lie inside the texture.
uint8_t AlphaAt(const Texture& texture, int x, int y) {
  return texture.pixels[(static_cast<size_t>(y) * texture.width + x) * 4 + 3];
}

// Counts pixels with alpha above 200, which leaves out the fainter part of softened edges.
int OpaquePixels(const Texture& texture) {
  int count = 0;
  for (size_t at = 3; at < texture.pixels.size(); at += 4) count += texture.pixels[at] > 200;
  return count;
}

TEST(SpritePainter, TheSameNameGivesTheSamePictureHoweverItIsWritten) {
  const TextureRef plain = PaintSprite(*MakeSprite("crown"), kPixels);
  ASSERT_EQ(plain->width, kPixels);
  ASSERT_EQ(plain->height, kPixels);
  // Separate sprites, each painted on its own: the natural size does not change the picture.
  for (const char* name : {"Crown", "CROWN", "crown_", "Crown-"})
    EXPECT_EQ(PaintSprite(*MakeSprite(name, {300, 40}), kPixels)->pixels, plain->pixels) << name;
  // A picture reused without regard to the size asked for would fail here.
  EXPECT_NE(PaintSprite(*MakeSprite("crown"), kPixels * 2)->pixels.size(), plain->pixels.size());
}

TEST(SpritePainter, AnUnknownNameIsARoundedSquareNotNothing) {
  const TextureRef unknown = PaintSprite(*MakeSprite("no-such-picture"), kPixels);
  const int middle = kPixels / 2;
  EXPECT_EQ(AlphaAt(*unknown, middle, middle), 255);
  // Sampled two pixels in from the side, at half height, where the corner rounding must not reach.
  EXPECT_EQ(AlphaAt(*unknown, 2, middle), 255);  // square: full along its sides...
  EXPECT_EQ(AlphaAt(*unknown, middle, kPixels - 3), 255);
  EXPECT_EQ(AlphaAt(*unknown, 0, 0), 0);  // ...and round at its corners
  EXPECT_EQ(AlphaAt(*unknown, kPixels - 1, kPixels - 1), 0);
}

class KnownPicture : public ::testing::TestWithParam<const char*> {};

TEST_P(KnownPicture, IsDrawnAndIsNotTheFallback) {
  const TextureRef picture = PaintSprite(*MakeSprite(GetParam()), kPixels);
  const TextureRef fallback = PaintSprite(*MakeSprite("no-such-picture"), kPixels);
  // 64 * 64 / 20 is 204 in whole numbers, about 5% of the picture: low enough for thin line
  // drawings, yet an almost empty texture fails.
  EXPECT_GT(OpaquePixels(*picture), kPixels * kPixels / 20);
  // A listed name that falls through to the fallback fails here, although it is drawn.
  EXPECT_NE(picture->pixels, fallback->pixels);
  // Anti-aliased: the outline has pixels between clear and opaque.
  int partial = 0;
  for (size_t at = 3; at < picture->pixels.size(); at += 4)
    partial += picture->pixels[at] > 0 && picture->pixels[at] < 255;
  EXPECT_GT(partial, 8);
}

INSTANTIATE_TEST_SUITE_P(Names, KnownPicture,
                         ::testing::Values("panel", "button", "bar", "circle", "hand", "crown",
                                           "diamond", "cash", "coin", "star", "starEmpty", "smiley",
                                           "smiley2", "lock", "heart", "sound", "soundOff", "music",
                                           "musicOff", "haptics", "hapticsOff", "pause", "play",
                                           "plus", "minus", "close", "check", "next", "back",
                                           "home", "retry", "settings", "figure"),
                         [](const auto& name) { return std::string(name.param); });

TEST(SpritePainter, TheSpriteTintColoursThePicture) {
  const TextureRef white = PaintSprite(*MakeSprite("circle"), kPixels);
  const TextureRef tinted =
      PaintSprite(*MakeSprite("circle", {100, 100}, {1, 0, 0, 0.5f}), kPixels);
  const Color centre = white->PixelAt(kPixels / 2, kPixels / 2);
  const Color red = tinted->PixelAt(kPixels / 2, kPixels / 2);
  // Red keeps its untinted value while alpha halves, so the stored colour is not multiplied by
  // alpha. The tolerance absorbs rounding to bytes, as 0.5 has no exact value in 255 steps.
  EXPECT_NEAR(red.r, centre.r, 0.01f);
  EXPECT_EQ(red.g, 0.0f);
  EXPECT_NEAR(red.a, 0.5f, 0.01f);
}

TEST(SpritePainter, OnlyRoundFramesAreNineSliced) {
  EXPECT_GT(SpriteSliceBorder(*MakeSprite("panel")), 0);
  EXPECT_GT(SpriteSliceBorder(*MakeSprite("ProgressBar")), 0);
  EXPECT_EQ(SpriteSliceBorder(*MakeSprite("crown")), 0);
  EXPECT_EQ(SpriteSliceBorder(*MakeSprite("")), 0);  // a plain white image stretches whole
}

}  // namespace
}  // namespace thumparo
