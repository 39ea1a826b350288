/*
 * Runs the sound export command as a user would and checks its status, its messages and the file
 * it leaves. Good exports are compared with the clips in the game's sound bank, by header fields
 * or by size. Failures must give one line on the error stream: status 2 for an unknown name, 1 for
 * a file that cannot be written. Each export writes into its own temporary directory.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "app/program.h"
#include "content/sound_bank.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace thumparo {
namespace {

using testing::ProgramRun;

ProgramRun Export(const std::string& name, const std::string& file) {
  return testing::RunWith({"sound", "export", name, file});
}

// WAV numbers are stored lowest byte first, so the loop starts at the last byte: 44 AC 00 00 gives
// 0xAC44, which is 44100. The cast keeps bytes above 127 from turning negative. The caller must
// make sure that four bytes exist from at onwards.
uint32_t U32At(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
  return value;
}

TEST(SoundExportTest, WritesTheNamedClipAsA16BitWavFile) {
  testing::TempDir dir;
  const std::string file = (dir / "diamond.wav").string();
  const ProgramRun run = Export("diamondCollecting", file);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find(file), std::string::npos);

  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  // Guards the fixed offsets read below, all of which lie in the 44-byte header.
  ASSERT_GE(bytes.size(), 44u);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(U32At(bytes, 24), 44100u);
  EXPECT_EQ(bytes.substr(36, 4), "data");
  const auto samples = static_cast<uint32_t>(GameSounds().diamondCollecting->SampleCount());
  // Each sample takes two bytes, so the data size is twice the clip's sample count.
  EXPECT_EQ(U32At(bytes, 40), 2 * samples);
  EXPECT_EQ(bytes.size(), 44 + 2 * samples);
}

TEST(SoundExportTest, TheConfettiBurstsEarlierNameStillExportsIt) {
  testing::TempDir dir;
  const std::string file = (dir / "confetti.wav").string();
  const ProgramRun run = Export("confettinBlast", file);
  ASSERT_EQ(run.status, 0) << run.err;
  const auto samples = static_cast<uint32_t>(GameSounds().confettiBurst->SampleCount());
  EXPECT_EQ(std::filesystem::file_size(file), 44 + 2 * samples);
}

TEST(SoundExportTest, AnUnknownNameIsOneLineListingTheValidOnesAndStatusTwo) {
  testing::TempDir dir;
  const ProgramRun run = Export("diamond", (dir / "x.wav").string());
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_NE(run.err.find("'diamond'"), std::string::npos) << run.err;
  // Checked against the bank's own list, so a sound added there must show up in the message too.
  for (std::string_view name : GameSoundNames())
    EXPECT_NE(run.err.find(std::string(name)), std::string::npos) << name;
  EXPECT_FALSE(std::filesystem::exists(dir / "x.wav"));
}

TEST(SoundExportTest, AFileThatCannotBeWrittenIsOneLineAndStatusOne) {
  testing::TempDir dir;
  // The directories in between do not exist, so the file cannot be opened.
  const ProgramRun run = Export("bgMusic", (dir / "no" / "such" / "tune.wav").string());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_NE(run.err.find("tune.wav"), std::string::npos) << run.err;
}

TEST(SoundExportTest, HelpNamesTheCommandAndTheSounds) {
  std::ostringstream out, err;
  ASSERT_EQ(RunProgram({"--help"}, "", out, err), 0);
  EXPECT_NE(out.str().find("sound export NAME FILE"), std::string::npos);
  EXPECT_NE(out.str().find("bgMusic"), std::string::npos);
  EXPECT_NE(out.str().find("confettiBurst"), std::string::npos);
}

}  // namespace
}  // namespace thumparo
