// `thumparo contact-sheet FILE`: one small picture of every level there is, ten to a row, from a
// game folder of two levels so the test stays quick.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/assets.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace thumparo {
namespace {

// PNG stores its numbers with the highest byte first, so they are put together by hand and read
// the same on any machine. Bytes 0, 0, 0, 108 give 108.
uint32_t BigEndian(const unsigned char* bytes) {
  return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) |
         bytes[3];
}

// Builds a small game folder and selects SDL's offscreen video driver for the run, then puts the
// environment back for the tests that follow.
class ContactSheet : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied at once, because the pointer from getenv may no longer be valid after setenv.
    if (const char* old = std::getenv("SDL_VIDEODRIVER")) oldDriver = old;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const std::filesystem::path source = SourceAssetsDir();
    std::filesystem::create_directories(assets / "levels");
    std::filesystem::copy_file(source / "settings.json", assets / "settings.json");
    for (const char* level : {"1.json", "2.json"})
      std::filesystem::copy_file(source / "levels" / level, assets / "levels" / level);
  }
  void TearDown() override {
    // Empty stands for a variable that was not set before.
    if (oldDriver.empty())
      unsetenv("SDL_VIDEODRIVER");
    else
      setenv("SDL_VIDEODRIVER", oldDriver.c_str(), 1);
  }

  testing::ProgramRun Make(const std::filesystem::path& file) {
    return testing::RunWith(
        {"contact-sheet", file.string(), "--assets", assets.string(), "--window", "180x320"});
  }

  // Has to come before assets, whose initialiser uses it: members are initialised in the order
  // they are declared.
  testing::TempDir dir;
  std::filesystem::path assets = dir / "assets";
  std::string oldDriver;
};

TEST_F(ContactSheet, PicturesEveryLevelInARow) {
  const std::filesystem::path file = dir / "levels.png";
  const testing::ProgramRun run = Make(file);
  if (run.status != 0 && run.err.find("window") != std::string::npos)
    GTEST_SKIP() << "no window can be made here: " << run.err;
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("contact sheet: 2 levels written to " + file.string()), std::string::npos)
      << run.out;
  std::ifstream png(file, std::ios::binary);
  // Enough for the 8-byte signature, the first chunk's length and type, and then width at 16 and
  // height at 20. Zeroed, so a file that is too short fails the checks.
  unsigned char header[24] = {};
  png.read(reinterpret_cast<char*>(header), sizeof header);
  ASSERT_EQ(std::string(reinterpret_cast<char*>(header) + 1, 3), "PNG");
  // Two 45 x 80 pictures (a quarter of the window) with a 6-pixel gap around each.
  EXPECT_EQ(BigEndian(header + 16), 6u + 2 * (45 + 6));
  // Two levels fit in one row, so the height is 6 + 80 + 6 = 92, while the width is 6 + 2 * 51 =
  // 108.
  EXPECT_EQ(BigEndian(header + 20), 6u + 80 + 6);
}

TEST_F(ContactSheet, AnUnwritableFileIsOneLineNamingItAndStatusOne) {
  const std::filesystem::path file = dir / "missing-folder" / "levels.png";
  const testing::ProgramRun run = Make(file);
  if (run.err.find("no window") != std::string::npos)
    GTEST_SKIP() << "no window can be made here: " << run.err;
  EXPECT_EQ(run.status, 1);
  // Cuts the final newline, then keeps what follows the newline before it. With a single line
  // rfind finds nothing, and npos + 1 wraps to 0, which keeps the whole line.
  std::string last = run.err.substr(0, run.err.size() - 1);
  last = last.substr(last.rfind('\n') + 1);
  EXPECT_NE(last.find(file.string()), std::string::npos) << run.err;
}

class ContactSheetLine : public ::testing::TestWithParam<std::vector<std::string>> {};

// A wrong command line ends with status 2, apart from the 1 of a failed write. Too few and too
// many files are both tried, and neither needs the game folder of the fixture above.
TEST_P(ContactSheetLine, WithoutExactlyOneFileIsOneLineAndStatusTwo) {
  const testing::ProgramRun run = testing::RunWith(GetParam());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("contact-sheet needs one FILE"), std::string::npos) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Lines, ContactSheetLine,
                         ::testing::Values(std::vector<std::string>{"contact-sheet"},
                                           std::vector<std::string>{"contact-sheet", "a.png",
                                                                    "b.png"}));

}  // namespace
}  // namespace thumparo
