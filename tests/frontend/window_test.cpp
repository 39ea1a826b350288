#include <GL/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frontend/frame_capture.h"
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

TEST_F(WindowPicture, ScreenshotHoldsWhatWasDrawnTopRowFirst) {
  THUMPARO_SKIP_WITHOUT_GL(gl);
  // Red on the bottom half, blue on the top half.
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 64, 48);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glScissor(0, 48, 64, 48);
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);

  const FramePixels frame = ReadFramePixels(64, 96);
  ASSERT_EQ(frame.rgba.size(), 64u * 96u * 4u);
  EXPECT_EQ(frame.At(10, 5)[2], 255);  // top: blue
  EXPECT_EQ(frame.At(10, 5)[0], 0);
  EXPECT_EQ(frame.At(10, 90)[0], 255);  // bottom: red

  testing::TempDir dir;
  const auto file = dir / "shot.png";
  std::string error;
  ASSERT_TRUE(gl.window()->SaveScreenshot(file, error)) << error;
  std::ifstream in(file, std::ios::binary);
  char signature[8] = {};
  in.read(signature, 8);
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
