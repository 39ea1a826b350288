/*
 * Checks a real GL window from outside: a request without width is refused, the size matches,
 * drawn pixels come back in the right order, and a screenshot is written or refused with a reason.
 * The picture tests share a fixture that owns a 64 by 96 context, and each goes through the skip
 * macro before it touches the window. Reading back and saving first paint the same two-colour
 * picture, so the colour of a row follows from its height alone.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "frontend/gl/frame_capture.h"
#include "frontend/render_gl_context.h"
#include "support/temp_dir.h"

namespace thumparo {
namespace {

TEST(WindowOpen, RefusesAWindowWithoutSizeWithAReason) {
  SdlVideo video(true);
  if (!video.Ok()) GTEST_SKIP() << video.Error();
  WindowOptions options;
  options.width = 0;
  std::string error;
  EXPECT_EQ(Window::Open(options, error), nullptr);
  EXPECT_NE(error.find("not positive"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

class WindowPicture : public ::testing::Test {
 protected:
  testing::GlTestContext gl{64, 96};
};

TEST_F(WindowPicture, DrawableSizeIsTheRequestedSize) {
  THUMPARO_SKIP_WITHOUT_GL(gl);
  EXPECT_EQ(gl.window()->Width(), 64);
  EXPECT_EQ(gl.window()->Height(), 96);
}

// Red on the bottom half of the window, blue on the top half.
void PaintRedUnderBlue() {
  // glClear obeys the scissor box, so each clear fills one half. GL counts y from the bottom,
  // which makes the box at y 0 the lower half. The test is switched off again because it would
  // clip later drawing too.
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 64, 48);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glScissor(0, 48, 64, 48);
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
}

// Read back `rows` from the bottom of the window (an odd count leaves a middle row in place).
class WindowReadBack : public WindowPicture, public ::testing::WithParamInterface<int> {};

TEST_P(WindowReadBack, HoldsWhatWasDrawnTopRowFirst) {
  THUMPARO_SKIP_WITHOUT_GL(gl);
  PaintRedUnderBlue();
  const int rows = GetParam();
  const FramePixels frame = ReadFramePixels(64, rows);
  ASSERT_EQ(frame.rgba.size(), 64u * static_cast<size_t>(rows) * 4u);
  const auto colourAt = [&](int y) {
    const uint8_t* pixel = frame.At(10, y);
    return std::array<int, 3>{pixel[0], pixel[1], pixel[2]};
  };
  const std::array<int, 3> red{255, 0, 0}, blue{0, 0, 255};
  EXPECT_EQ(colourAt(0), blue);
  // Row 0 is the top of the block, so window height h sits in row rows - 1 - h. With 95 rows,
  // height 48 is row 46 and height 47 is row 47.
  EXPECT_EQ(colourAt(rows - 1 - 48), blue);  // the lowest blue row
  EXPECT_EQ(colourAt(rows - 1 - 47), red);   // the highest red row
  EXPECT_EQ(colourAt(rows - 1), red);
}

// 49 rows cover heights 0 to 48, the smallest block that still holds a blue row.
INSTANTIATE_TEST_SUITE_P(Rows, WindowReadBack, ::testing::Values(96, 95, 49));

TEST_F(WindowPicture, ScreenshotIsAPng) {
  THUMPARO_SKIP_WITHOUT_GL(gl);
  PaintRedUnderBlue();
  testing::TempDir dir;
  const auto file = dir / "shot.png";
  std::string error;
  ASSERT_TRUE(gl.window()->SaveScreenshot(file, error)) << error;
  std::ifstream in(file, std::ios::binary);
  char signature[8] = {};
  in.read(signature, 8);
  // The letters follow one leading byte in a PNG signature. The zeroed array makes a failed read
  // compare unequal.
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
  EXPECT_GT(std::filesystem::file_size(file), 100u);
}

TEST_F(WindowPicture, ScreenshotIntoAMissingFolderIsOneLineNamingTheFile) {
  THUMPARO_SKIP_WITHOUT_GL(gl);
  std::string error;
  EXPECT_FALSE(gl.window()->SaveScreenshot("/nonexistent-folder/shot.png", error));
  EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace thumparo
