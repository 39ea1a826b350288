// Programs kept between runs: a later build takes the kept one, a kept file the driver cannot
// take is compiled again and replaced, and keeping never makes a build fail.
#include "frontend/gl/gl_program.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "frontend/gl/gl.h"
#include "frontend/render_gl_context.h"
#include "support/hostile_files.h"
#include "support/temp_dir.h"

namespace thumparo::testing {
namespace {

// One triangle covers the whole window without any vertex buffer: vertex 0 lands at (-1, -1),
// vertex 1 at (3, -1) and vertex 2 at (-1, 3), and clipping cuts off the rest.
constexpr const char* kVertex = R"(#version 330 core
void main() {
  vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// The colour comes from a uniform, so a drawn pixel also shows that uniforms can be found and set
// in a program loaded from its kept file. kGreen differs just in the channel it writes, which
// tells the two programs apart on screen.
constexpr const char* kRed = R"(#version 330 core
uniform float uShade;
out vec4 colour;
void main() { colour = vec4(uShade, 0.0, 0.0, 1.0); }
)";

constexpr const char* kGreen = R"(#version 330 core
uniform float uShade;
out vec4 colour;
void main() { colour = vec4(0.0, uShade, 0.0, 1.0); }
)";

// A missing folder gives an empty list instead of an exception: with an error code passed in, the
// iterator starts at its end.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
    files.push_back(entry.path());
  return files;
}

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Which file the name stands for now: a file written anew (renamed into place) is another.
ino_t Inode(const std::filesystem::path& file) {
  // Returns 0 when the file cannot be examined, so a test comparing two results must first make
  // sure that one of them is not 0.
  struct stat status {};
  return stat(file.c_str(), &status) == 0 ? status.st_ino : 0;
}

// Gives each test a GL context, an empty temporary folder and program keeping switched on. Tests
// are skipped where there is no context or the driver offers no binary formats, since nothing
// could be kept there.
class KeptPrograms : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!gl.window()) GTEST_SKIP() << "no OpenGL 3.3 context here (" << gl.why() << ")";
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats <= 0) GTEST_SKIP() << "this driver gives no program binaries";
    glGenVertexArrays(1, &vao_);
    KeepProgramsIn(folder.Path() / "programs");
  }
  void TearDown() override {
    // The folder is set for the program as a whole, not for one GlProgram, so it is cleared before
    // the temporary folder goes away. This also runs after a skipped SetUp, when vao_ is still 0
    // and no GL call may be made.
    KeepProgramsIn({});
    if (vao_) glDeleteVertexArrays(1, &vao_);
  }

  // Builds the program and draws the window full with it: the centre pixel's red and green, or
  // nothing when it does not build.
  std::optional<std::array<int, 2>> DrawWith(const char* fragment) {
    // A new object on each call, so between two calls in a test the program can come back just
    // through the kept file.
    GlProgram program;
    std::string error;
    if (!program.Build("flat", kVertex, fragment, error)) {
      ADD_FAILURE() << error;
      return std::nullopt;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glViewport(0, 0, 8, 8);
    // The window is cleared to blue: if the triangle is not drawn, red and green read {0, 0},
    // which matches neither expected colour.
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    program.Use();
    glUniform1f(program.Uniform("uShade"), 1.0f);
    // The core profile draws nothing without a bound vertex array, even though the vertex shader
    // reads no attributes.
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    std::array<uint8_t, 4> pixel{};
    glReadPixels(4, 4, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return std::array<int, 2>{pixel[0], pixel[1]};
  }

  // Fails the test unless exactly one .bin file is there, yet still returns a path, so the caller
  // can go on. Other extensions are ignored.
  std::filesystem::path OnlyKeptFile() {
    auto files = FilesIn(folder.Path() / "programs");
    std::erase_if(files, [](const auto& file) { return file.extension() != ".bin"; });
    EXPECT_EQ(files.size(), 1u);
    return files.empty() ? std::filesystem::path() : files.front();
  }

  // The context is declared first and so outlives the folder. Its 8 x 8 size matches the viewport
  // in DrawWith, which reads the pixel at (4, 4).
  GlTestContext gl{8, 8};
  TempDir folder;
  GLuint vao_ = 0;
};

constexpr std::array<int, 2> kDrawnRed = {255, 0};
constexpr std::array<int, 2> kDrawnGreen = {0, 255};

TEST_F(KeptPrograms, ALaterBuildTakesTheKeptProgramAndDrawsTheSame) {
  EXPECT_EQ(DrawWith(kRed), kDrawnRed);
  const std::filesystem::path kept = OnlyKeptFile();
  const ino_t first = Inode(kept);
  // Without this check, two failed lookups would both give 0 and the comparison below would pass
  // for a file that does not exist.
  ASSERT_NE(first, 0u);

  EXPECT_EQ(DrawWith(kRed), kDrawnRed);
  // A rewritten file is renamed into place and gets another inode, so an equal number means that
  // the second build used the file as it was.
  EXPECT_EQ(Inode(kept), first) << "the kept program was compiled and written again";
  EXPECT_EQ(FilesIn(folder.Path() / "programs").size(), 1u);
}

// The file's name depends on the sources: red and green get different names, and going back to red
// gives the first name again. OnlyKeptFile also checks at each step that the previous file was
// removed.
TEST_F(KeptPrograms, AProgramWhoseSourcesChangedReplacesTheOneKept) {
  EXPECT_EQ(DrawWith(kRed), kDrawnRed);
  const std::filesystem::path red = OnlyKeptFile();
  EXPECT_EQ(DrawWith(kGreen), kDrawnGreen);
  const std::filesystem::path green = OnlyKeptFile();
  EXPECT_NE(green, red);
  EXPECT_EQ(DrawWith(kRed), kDrawnRed);
  EXPECT_EQ(OnlyKeptFile(), red);
}

TEST_F(KeptPrograms, OtherProgramsKeepTheirFiles) {
  const std::filesystem::path programs = folder.Path() / "programs";
  std::filesystem::create_directories(programs);
  // Near misses of the name "flat": a shorter name, a longer one that starts the same, and another
  // extension. A clean-up matching too loosely would delete one of them. These three and the new
  // file make the four counted below.
  for (const char* other : {"fla-0123456789abcdef.bin", "flat2-0123456789abcdef.bin", "flat.txt"})
    Write(programs / other, "someone else's");
  EXPECT_EQ(DrawWith(kRed), kDrawnRed);
  EXPECT_EQ(FilesIn(programs).size(), 4u);
}

// What a kept file may have become: each is compiled again, drawn right and replaced by a file a
// later build takes.
struct Damage {
  const char* name;
  std::string (*apply)(const std::string& kept);
};

// GoogleTest finds this by its name and prints the case's name instead of the raw bytes of the
// struct.
void PrintTo(const Damage& damage, std::ostream* out) {
  *out << damage.name;
}

class DamagedKeptProgram : public KeptPrograms, public ::testing::WithParamInterface<Damage> {};

// Three builds: the first makes the file, the second meets the damaged one and must still draw
// red, and the third must take the replacement without writing it again. The damage is written in
// place, so the inode is read after the second build.
TEST_P(DamagedKeptProgram, IsCompiledAgainAndKeptAnew) {
  ASSERT_EQ(DrawWith(kRed), kDrawnRed);
  const std::filesystem::path kept = OnlyKeptFile();
  Write(kept, GetParam().apply(Read(kept)));

  EXPECT_EQ(DrawWith(kRed), kDrawnRed);
  const ino_t rewritten = Inode(kept);
  EXPECT_EQ(DrawWith(kRed), kDrawnRed);
  EXPECT_EQ(Inode(kept), rewritten) << "the file written anew was not taken";
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedKeptProgram,
    ::testing::Values(
        Damage{"Empty", [](const std::string&) { return std::string(); }},
        Damage{"HeaderOnly", [](const std::string& kept) { return kept.substr(0, 12); }},
        Damage{"CutShort", [](const std::string& kept) { return kept.substr(0, kept.size() / 2); }},
        Damage{"NotOurs", [](const std::string& kept) { return "PNG" + kept.substr(3); }},
        Damage{"AnotherDriversFormat",
               [](const std::string& kept) {
                 std::string other = kept;
                 // XOR with a nonzero value is sure to change the byte, whatever the driver's
                 // format was.
                 other[8] = static_cast<char>(other[8] ^ 0x5a);
                 return other;
               }},
        Damage{"GarbledBody",
               [](const std::string& kept) {
                 std::string garbled = kept;
                 // Starts after the first 12 bytes, the part HeaderOnly keeps, and leaves the
                 // length alone, so the damage lies in the body alone.
                 for (size_t i = 12; i < garbled.size(); i += 3) garbled[i] = '\x7f';
                 return garbled;
               }}),
    [](const auto& p) { return std::string(p.param.name); });

// Whatever stands under a kept program's name is skipped, never waited on or read whole, and
// left as it was unless it is a regular file: the program is compiled and drawn as if nothing
// had been kept.
class HostileKeptProgram : public KeptPrograms,
                           public ::testing::WithParamInterface<HostileFile> {};

TEST_P(HostileKeptProgram, IsSkippedAndLeftAsItWas) {
  ASSERT_EQ(DrawWith(kRed), kDrawnRed);
  const std::filesystem::path kept = OnlyKeptFile();
  // The name must be free before make puts something else in its place.
  std::filesystem::remove(kept);
  const std::filesystem::path made = GetParam().make(kept);
  if (made != kept) std::filesystem::create_symlink(made, kept);  // a device of the system's own
  const auto before = FolderState(folder.Path() / "programs");
  // symlink_status does not follow links, so a link to a regular file counts as a link and has to
  // be left as it was.
  const bool file = std::filesystem::is_regular_file(std::filesystem::symlink_status(kept));

  EXPECT_EQ(DrawWith(kRed), kDrawnRed);
  // The fresh program must have replaced the entry: the file has to be under 1 MiB (1048576 bytes)
  // afterwards.
  if (file)  // a useless file of the cache's own, which the fresh program replaces
    EXPECT_LT(std::filesystem::file_size(kept), 1u << 20);
  else
    EXPECT_EQ(FolderState(folder.Path() / "programs"), before);
}

std::vector<HostileFile> HostileEntries() {
  std::vector<HostileFile> entries = HostileReads();
  // The folder of the kept programs is the cache's own, made when missing.
  std::erase_if(entries,
                [](const HostileFile& h) { return h.name == std::string("InAMissingFolder"); });
  return entries;
}

INSTANTIATE_TEST_SUITE_P(Entries, HostileKeptProgram, ::testing::ValuesIn(HostileEntries()),
                         [](const auto& p) { return std::string(p.param.name); });

// A folder cannot be created beneath a regular file, so keeping fails on both builds. DrawWith
// reports a failed build, so both calls also check that Build succeeds regardless.
TEST_F(KeptPrograms, AFolderThatCannotBeMadeKeepsNothingAndFailsNothing) {
  Write(folder / "file", "not a folder");
  KeepProgramsIn(folder / "file" / "programs");
  EXPECT_EQ(DrawWith(kRed), kDrawnRed);
  EXPECT_EQ(DrawWith(kRed), kDrawnRed);
}

// The message must name the program and the stage that failed. The folder check holds both for an
// empty folder and for one that was not created.
TEST_F(KeptPrograms, AShaderThatDoesNotCompileIsReportedAndNotKept) {
  GlProgram program;
  std::string error;
  EXPECT_FALSE(
      program.Build("broken", kVertex, "#version 330 core\nvoid main() { oops; }\n", error));
  EXPECT_NE(error.find("shader broken (fragment) does not compile"), std::string::npos) << error;
  EXPECT_TRUE(FilesIn(folder.Path() / "programs").empty());
}

// The user's cache folder, from the environment.
struct CacheEnvironment {
  const char* name;
  const char* xdgCacheHome;  // null: unset
  const char* home;
  const char* expected;
};

// The environment belongs to the whole process, so both variables are saved before either is
// changed and restored afterwards, for the sake of tests that run later.
class ProgramFolder : public ::testing::TestWithParam<CacheEnvironment> {
 protected:
  void SetUp() override {
    Save("XDG_CACHE_HOME", savedXdg_);
    Save("HOME", savedHome_);
    Set("XDG_CACHE_HOME", GetParam().xdgCacheHome);
    Set("HOME", GetParam().home);
  }
  void TearDown() override {
    Set("XDG_CACHE_HOME", savedXdg_ ? savedXdg_->c_str() : nullptr);
    Set("HOME", savedHome_ ? savedHome_->c_str() : nullptr);
  }

 private:
  // Copies the text, since the pointer from getenv may not survive a later setenv. An unset
  // variable leaves the optional empty, so it is restored as unset and not as an empty string.
  static void Save(const char* name, std::optional<std::string>& into) {
    if (const char* value = std::getenv(name)) into = value;
  }
  static void Set(const char* name, const char* value) {
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  std::optional<std::string> savedXdg_, savedHome_;
};

TEST_P(ProgramFolder, FollowsTheCacheFolderOfTheUser) {
  EXPECT_EQ(DefaultProgramFolder(), std::filesystem::path(GetParam().expected));
}

// A relative XDG_CACHE_HOME is passed over in favour of HOME, and a relative HOME yields no folder
// at all, so programs do not end up under whatever the working directory is.
INSTANTIATE_TEST_SUITE_P(
    Environments, ProgramFolder,
    ::testing::Values(CacheEnvironment{"CacheHome", "/var/cache/ann", "/home/ann",
                                       "/var/cache/ann/thumparo/programs"},
                      CacheEnvironment{"Home", nullptr, "/home/ann",
                                       "/home/ann/.cache/thumparo/programs"},
                      CacheEnvironment{"RelativeCacheHome", "cache", "/home/ann",
                                       "/home/ann/.cache/thumparo/programs"},
                      CacheEnvironment{"Neither", nullptr, nullptr, ""},
                      CacheEnvironment{"RelativeHome", nullptr, "ann", ""}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace thumparo::testing
