// The colour-vision tool sees known colours as the published matrices say, leaves greys alone,
// brings the game's pink and green together as a player who confuses them sees them, and keeps a
// picture's size and alpha through a PNG file.
#include "colourvision/colour_vision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "colourvision/png_pixels.h"
#include "support/temp_dir.h"

namespace thumparo::colourvision {
namespace {

// One row of the table below. The name ends up in the test's own name, so it must be unique and
// keep to letters and digits. The test passes in through Simulate for the row's deficiency and
// holds the result against seen.
struct KnownColour {
  const char* name;
  Deficiency deficiency;
  Rgb in;
  Rgb seen;  // worked out by hand from the paper's matrices in linear light
};

class KnownColourTest : public ::testing::TestWithParam<KnownColour> {};

TEST_P(KnownColourTest, IsSeenAsThePublishedMatrixSays) {
  const KnownColour& c = GetParam();
  const Rgb seen = Simulate(c.deficiency, c.in);
  // Each channel may be one step off, for rounding: red under protanopia passes with 108 to 110 in
  // its first channel. EXPECT rather than ASSERT lets a failing row report all its channels.
  for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(seen[k], c.seen[k], 1) << "channel " << k;
}

// The full primaries show where one channel's light goes under each deficiency; in the grey, white
// and black rows, in equals seen, so a tint on neutral colours fails.
INSTANTIATE_TEST_SUITE_P(
    Colours, KnownColourTest,
    ::testing::Values(
        KnownColour{"RedProtanopia", Deficiency::Protanopia, {255, 0, 0}, {109, 95, 0}},
        KnownColour{"RedDeuteranopia", Deficiency::Deuteranopia, {255, 0, 0}, {163, 144, 0}},
        KnownColour{"GreenProtanopia", Deficiency::Protanopia, {0, 255, 0}, {255, 229, 0}},
        KnownColour{"GreenDeuteranopia", Deficiency::Deuteranopia, {0, 255, 0}, {239, 214, 58}},
        KnownColour{"BlueProtanopia", Deficiency::Protanopia, {0, 0, 255}, {0, 89, 255}},
        KnownColour{"BlueDeuteranopia", Deficiency::Deuteranopia, {0, 0, 255}, {0, 61, 251}},
        KnownColour{"GreyProtanopia", Deficiency::Protanopia, {128, 128, 128}, {128, 128, 128}},
        KnownColour{
            "WhiteDeuteranopia", Deficiency::Deuteranopia, {255, 255, 255}, {255, 255, 255}},
        KnownColour{"BlackProtanopia", Deficiency::Protanopia, {0, 0, 0}, {0, 0, 0}}),
    [](const auto& p) { return std::string(p.param.name); });

// Straight-line distance over the channel values as stored, not in linear light. For the pink and
// green below the differences are 178, -110 and 82, so the sum is 50508 and the distance about
// 224.7.
double Distance(Rgb a, Rgb b) {
  double sum = 0;
  for (size_t k = 0; k < 3; ++k) sum += (a[k] - b[k]) * (a[k] - b[k]);
  return std::sqrt(sum);
}

TEST(ColourVisionTest, BringsTheCrowdsPinkAndGreenTogether) {
  const Rgb pink{255, 107, 184}, green{77, 217, 102};
  // The bound is relative to the unsimulated distance: 0.7 of about 224.7 means the pair must end
  // up less than about 157.3 apart.
  for (const Deficiency deficiency : {Deficiency::Protanopia, Deficiency::Deuteranopia})
    EXPECT_LT(Distance(Simulate(deficiency, pink), Simulate(deficiency, green)),
              0.7 * Distance(pink, green));
}

// Names match exactly: a capital letter or an empty name gives nullopt, not a default deficiency.
TEST(ColourVisionTest, NamesOnlyTheTwoDeficiencies) {
  EXPECT_EQ(DeficiencyNamed("protanopia"), Deficiency::Protanopia);
  EXPECT_EQ(DeficiencyNamed("deuteranopia"), Deficiency::Deuteranopia);
  EXPECT_EQ(DeficiencyNamed("Protanopia"), std::nullopt);
  EXPECT_EQ(DeficiencyNamed(""), std::nullopt);
}

TEST(ColourVisionTest, APictureKeepsItsSizeAndAlphaThroughAFile) {
  const testing::TempDir folder;
  // Four values a pixel, alpha last. The second pixel's grey is unchanged by the simulation and
  // its alpha of 40 is partial, so lost or multiplied-in alpha would show.
  Picture picture{2, 1, {255, 0, 0, 255, 128, 128, 128, 40}};
  SimulatePixels(Deficiency::Protanopia, picture.rgba);
  std::string error;
  const std::string path = (folder / "seen.png").string();
  ASSERT_TRUE(WritePng(path, picture, error)) << error;
  Picture back;
  ASSERT_TRUE(ReadPng(path, back, error)) << error;
  EXPECT_EQ(back.width, 2);
  EXPECT_EQ(back.height, 1);
  // Unlike the table's check this one is exact, so a rounding change of one step can pass there
  // and fail here.
  EXPECT_EQ(back.rgba, (std::vector<uint8_t>{109, 95, 0, 255, 128, 128, 128, 40}));
}

TEST(ColourVisionTest, AFileThatIsNotAPictureIsOneLineNamingIt) {
  const testing::TempDir folder;
  const std::string path = (folder / "notes.png").string();
  std::ofstream(path) << "not a picture";
  Picture picture;
  std::string error;
  EXPECT_FALSE(ReadPng(path, picture, error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  // The one-pixel picture is well formed, so the missing folder is what makes the write fail.
  EXPECT_FALSE(
      WritePng((folder / "none" / "out.png").string(), Picture{1, 1, {0, 0, 0, 0}}, error));
  EXPECT_FALSE(std::filesystem::exists(folder / "none"));
}

// A PNG whose header claims 100,000 × 100,000 pixels, with almost nothing after it.
TEST(ColourVisionTest, APictureClaimingTooManyPixelsIsRefusedBeforeItsMemoryIsAskedFor) {
  const testing::TempDir folder;
  const std::string path = (folder / "huge.png").string();
  static const unsigned char kHuge[] = {
      0x89, 'P',  'N', 'G',  '\r', '\n', 0x1a, '\n', 0,    0,    0,    13,   'I', 'H',
      'D',  'R',  0,   0x01, 0x86, 0xa0, 0,    0x01, 0x86, 0xa0, 8,    6,    0,   0,
      0,    0xa8, 'R', 0x0b, 0xc8, 0,    0,    0,    11,   'I',  'D',  'A',  'T', 'x',
      0x9c, 'c',  '`', 0x80, 0x01, 0,    0,    '\n', 0,    0x01, 0x7f, 0x80, 't', '^',
      0,    0,    0,   0,    'I',  'E',  'N',  'D',  0xae, 'B',  '`',  0x82};
  // The length is given explicitly because the bytes contain zeros, where writing them as a C
  // string would stop.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(kHuge), sizeof kHuge);
  Picture picture;
  std::string error;
  EXPECT_FALSE(ReadPng(path, picture, error));
  EXPECT_EQ(error, path + ": 100000 x 100000 pixels is too large a picture");
  // At four bytes a pixel the claimed size would need 40,000,000,000 bytes; the empty buffer shows
  // that none were left allotted to the picture.
  EXPECT_TRUE(picture.rgba.empty());
}

}  // namespace
}  // namespace thumparo::colourvision
