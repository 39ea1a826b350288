// Pictures written as PNG read back as the pixels they were made from, opaque ones without an
// alpha channel.
#include "frontend/gl/frame_capture.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <string>

#include "support/temp_dir.h"

namespace thumparo {
namespace {

// A small picture with every channel varying, so a shifted or dropped byte shows.
FramePixels Gradient(int width, int height, uint8_t alpha) {
  FramePixels frame;
  frame.width = width;
  frame.height = height;
  // Pixels are appended row by row, so the one at (x, y) starts at byte (y * width + x) * 4. The
  // casts wrap on wide pictures: x = 29 gives 261, stored as 5.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      frame.rgba.insert(frame.rgba.end(), {static_cast<uint8_t>(x * 9), static_cast<uint8_t>(y * 7),
                                           static_cast<uint8_t>((x + y) * 5), alpha});
  return frame;
}

// What came back from the file. ok stays false unless the whole read succeeds, so tests assert it
// before they look at the other fields.
struct ReadBack {
  bool ok = false;
  bool hasAlpha = false;
  FramePixels frame;
};

// Reads through libpng's simplified API, independently of WritePng, so a mistake in the writer
// cannot cancel itself out here.
ReadBack Read(const std::filesystem::path& file) {
  ReadBack result;
  png_image image;
  // libpng expects the struct zeroed and its version set before the first call; otherwise the read
  // is refused.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return result;
  // After the header is read, format describes the file itself. The alpha flag must be taken here,
  // because the next line overwrites format with the layout wanted for the output.
  result.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  // Asking for RGBA makes libpng fill in 255 for the alpha of a file that has none, so opaque
  // pictures still compare byte for byte with their source.
  image.format = PNG_FORMAT_RGBA;
  result.frame.width = static_cast<int>(image.width);
  result.frame.height = static_cast<int>(image.height);
  // The size follows from the format just set: four bytes a pixel, so 23 x 17 needs 1564 bytes.
  result.frame.rgba.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means rows without padding, which matches how FramePixels is laid out here.
  result.ok = png_image_finish_read(&image, nullptr, result.frame.rgba.data(), 0, nullptr) != 0;
  return result;
}

struct PictureCase {
  const char* name;
  uint8_t alpha;
  PngPacking packing;
  bool keepsAlpha;
  int width = 23, height = 17;  // tall pictures are packed in several bands at once
};

class WrittenPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(WrittenPicture, ReadsBackAsItsPixels) {
  testing::TempDir dir;
  const FramePixels frame = Gradient(GetParam().width, GetParam().height, GetParam().alpha);
  const auto file = dir / "picture.png";
  std::string error;
  ASSERT_TRUE(WritePng(frame, file, error, GetParam().packing)) << error;
  const ReadBack back = Read(file);
  ASSERT_TRUE(back.ok);
  EXPECT_EQ(back.hasAlpha, GetParam().keepsAlpha);
  EXPECT_EQ(back.frame.width, frame.width);
  EXPECT_EQ(back.frame.height, frame.height);
  EXPECT_TRUE(back.frame.rgba == frame.rgba);
}

INSTANTIATE_TEST_SUITE_P(
    Packings, WrittenPicture,
    ::testing::Values(PictureCase{"OpaqueFast", 255, PngPacking::Fast, false},
                      PictureCase{"OpaqueSmall", 255, PngPacking::Small, false},
                      PictureCase{"SeeThroughFast", 128, PngPacking::Fast, true},
                      PictureCase{"SeeThroughSmall", 0, PngPacking::Small, true},
                      PictureCase{"OpaqueInBands", 255, PngPacking::Fast, false, 131, 301},
                      PictureCase{"SeeThroughInBands", 77, PngPacking::Fast, true, 64, 1000}),
    [](const auto& p) { return std::string(p.param.name); });

// Noise packs to more than the room a screen's picture is first given: the room must grow.
TEST(WrittenPicture, PixelsThatDoNotPackReadBackWhole) {
  testing::TempDir dir;
  FramePixels frame = Gradient(97, 283, 255);
  // A fixed seed gives the same noise on every run, so a failure can be repeated.
  uint32_t state = 12345;
  for (size_t i = 0; i < frame.rgba.size(); ++i) {
    state = state * 1664525u + 1013904223u;
    // Every fourth byte is alpha and stays 255, so the picture remains opaque while its colours
    // become noise.
    if (i % 4 != 3) frame.rgba[i] = static_cast<uint8_t>(state >> 24);
  }
  const auto file = dir / "noise.png";
  std::string error;
  ASSERT_TRUE(WritePng(frame, file, error)) << error;
  // 97 x 283 pixels hold 82353 colour bytes without alpha. A file larger than that shows the noise
  // really did not pack, which is the condition this test depends on.
  EXPECT_GT(std::filesystem::file_size(file), frame.rgba.size() / 4 * 3);
  const ReadBack back = Read(file);
  ASSERT_TRUE(back.ok);
  EXPECT_TRUE(back.frame.rgba == frame.rgba);
}

// One see-through pixel is enough to keep the alpha channel.
TEST(WrittenPicture, OneSeeThroughPixelKeepsTheAlpha) {
  testing::TempDir dir;
  FramePixels frame = Gradient(8, 8, 255);
  // The last pixel of the 8 x 8 picture: (7 * 8 + 7) * 4 + 3 = 255, the final byte. A check for
  // opacity that stops early would miss it.
  frame.rgba[(7 * 8 + 7) * 4 + 3] = 254;
  const auto file = dir / "picture.png";
  std::string error;
  ASSERT_TRUE(WritePng(frame, file, error)) << error;
  const ReadBack back = Read(file);
  ASSERT_TRUE(back.ok);
  EXPECT_TRUE(back.hasAlpha);
  EXPECT_TRUE(back.frame.rgba == frame.rgba);
}

TEST(WrittenPicture, AnEmptyPictureIsOneLineNamingTheFile) {
  testing::TempDir dir;
  const auto file = dir / "empty.png";
  std::string error;
  // The refusal has to leave a message with the file's path in it and no file on disk, not even an
  // empty one.
  EXPECT_FALSE(WritePng(FramePixels{}, file, error));
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace thumparo
