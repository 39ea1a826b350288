// The scene's shaders are kept to what GLES 3.0 also has, so phones can run them: each pair must
// compile and link again with its version line swapped for the GLES one.
#include <gtest/gtest.h>

#include <string>

#include "frontend/gl/gl.h"
#include "frontend/gl/gl_program.h"
#include "frontend/render_gl_context.h"
#include "frontend/scene/scene_shaders.h"

namespace thumparo::testing {
namespace {

using namespace scene_shaders;

// Swaps only the version line and leaves the rest as it stands, so the source itself must already
// hold what GLES asks for beyond it, such as a default float precision in the fragment stage. A
// source without that exact line comes back unchanged.
std::string AsGles(const char* source) {
  std::string text = source;
  const std::string desktop = "#version 330 core";
  const size_t at = text.find(desktop);
  if (at != std::string::npos) text.replace(at, desktop.size(), "#version 300 es");
  return text;
}

// Needs a current GL context, since it asks the driver itself.
bool DriverTakesGles() {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_SHADING_LANGUAGE_VERSION));
  GLint count = 0;
  // A core profile has no single extension string to search, so the names are read one by one.
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const auto* name =
        reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
    // With this extension a desktop driver accepts "#version 300 es" sources.
    if (std::string(name) == "GL_ARB_ES3_compatibility") return true;
  }
  // A GLES context names ES in its language version. The string is null if the query failed.
  return version && std::string(version).find("ES") != std::string::npos;
}

struct ShaderPair {
  const char* name;
  const char* vertex;
  const char* fragment;
};

class GlesShaderTest : public ::testing::TestWithParam<ShaderPair> {};

TEST_P(GlesShaderTest, CompilesAsGles30) {
  // Declared before the program, so it outlives it.
  GlTestContext context;
  THUMPARO_SKIP_WITHOUT_GL(context);
  if (!DriverTakesGles()) GTEST_SKIP() << "this driver compiles no GLES shaders";
  GlProgram program;
  std::string error;
  EXPECT_TRUE(
      program.Build(GetParam().name, AsGles(GetParam().vertex), AsGles(GetParam().fragment), error))
      << error;
}

INSTANTIATE_TEST_SUITE_P(Scene, GlesShaderTest,
                         ::testing::Values(ShaderPair{"sky", kSkyVertex, kSkyFragment},
                                           ShaderPair{"surface", kSurfaceVertex, kSurfaceFragment},
                                           ShaderPair{"quad", kQuadVertex, kQuadFragment}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace thumparo::testing
