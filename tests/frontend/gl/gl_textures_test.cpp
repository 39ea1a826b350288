// Textures get their mipmaps from our own box filter: each level half the one above (an odd side
// rounding down) down to one texel, each texel the mean of the 2 x 2 above it.
#include "frontend/gl/gl_textures.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "frontend/gl/gl.h"
#include "frontend/render_gl_context.h"

namespace thumparo {
namespace {

struct Level {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

Level ReadLevel(GLuint texture, int level) {
  Level out;
  glBindTexture(GL_TEXTURE_2D, texture);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &out.width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &out.height);
  out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  if (!out.rgba.empty())
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
  return out;
}

TEST(TextureUpload, MakesEveryMipmapLevelByAveraging) {
  testing::GlTestContext gl(64, 64);
  THUMPARO_SKIP_WITHOUT_GL(gl);
  // 5 x 2, with a row stride of 6: the sixth pixel of each row must be skipped.
  std::vector<uint8_t> pixels;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 6; ++x) {
      const uint8_t v = x == 5 ? 255 : static_cast<uint8_t>(40 * x + 10 * y);
      pixels.insert(pixels.end(), {v, static_cast<uint8_t>(255 - v), 0, 255});
    }
  const GLuint texture = GlTextureCache::UploadPixels(5, 2, pixels.data(), 6, true);
  ASSERT_NE(texture, 0u);

  const Level base = ReadLevel(texture, 0);
  ASSERT_EQ(base.width, 5);
  ASSERT_EQ(base.height, 2);
  EXPECT_EQ(base.rgba[4 * 4], 160) << "the last pixel of the first row";
  EXPECT_EQ(base.rgba[(5 + 0) * 4], 10) << "the first of the second row";

  const Level half = ReadLevel(texture, 1);
  ASSERT_EQ(half.width, 2);
  ASSERT_EQ(half.height, 1);
  // Pixels 0,1 of both rows: (0 + 40 + 10 + 50) / 4; pixels 2,3: (80 + 120 + 90 + 130) / 4.
  EXPECT_EQ(half.rgba[0], 25);
  EXPECT_EQ(half.rgba[4], 105);
  EXPECT_EQ(half.rgba[3], 255);

  const Level last = ReadLevel(texture, 2);
  ASSERT_EQ(last.width, 1);
  ASSERT_EQ(last.height, 1);
  EXPECT_EQ(last.rgba[0], 65);
  GLint maxLevel = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &maxLevel);
  EXPECT_EQ(maxLevel, 2);
  glDeleteTextures(1, &texture);
}

}  // namespace
}  // namespace thumparo
