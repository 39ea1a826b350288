/*
 * Writes clips to disk with WriteWav and reads the raw bytes back through small helpers, so the
 * file format is checked without a second WAV reader. The first test goes through the header field
 * by field and then the samples. The second covers failed writes: the message that comes back and
 * what is left on disk.
 */
#include "platform/audio/wav_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/temp_dir.h"

namespace thumparo {
namespace {

uint32_t U32(const std::vector<unsigned char>& b, size_t at) {
  // Bytes are stored lowest first. The top byte is cast before its shift because as an int a value
  // of 0x80 or more would reach the sign bit.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t U16(const std::vector<unsigned char>& b, size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
std::string Tag(const std::vector<unsigned char>& b, size_t at) {
  return std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
}

std::vector<unsigned char> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened gives an empty vector, so the size assertion ends the test before
  // the helpers index past the end.
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(WavFileTest, WritesA16BitMonoPcmFileThatReadsBack) {
  testing::TempDir dir;
  const auto clip = AudioClip::FromFloat("test", {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f, -3.0f});
  std::string error;
  ASSERT_TRUE(WriteWav(*clip, dir / "out.wav", error)) << error;
  const auto bytes = ReadBytes(dir / "out.wav");
  ASSERT_EQ(bytes.size(), 44u + 2 * 7);
  EXPECT_EQ(Tag(bytes, 0), "RIFF");
  // The RIFF size leaves out the tag and the size field itself: 58 bytes in all, 50 here.
  EXPECT_EQ(U32(bytes, 4), bytes.size() - 8);
  EXPECT_EQ(Tag(bytes, 8), "WAVE");
  EXPECT_EQ(Tag(bytes, 12), "fmt ");
  EXPECT_EQ(U32(bytes, 16), 16u);
  EXPECT_EQ(U16(bytes, 20), 1) << "PCM";
  EXPECT_EQ(U16(bytes, 22), 1) << "mono";
  EXPECT_EQ(U32(bytes, 24), 44100u);
  EXPECT_EQ(U32(bytes, 28), 88200u) << "byte rate";
  EXPECT_EQ(U16(bytes, 32), 2) << "block align";
  EXPECT_EQ(U16(bytes, 34), 16) << "bits";
  EXPECT_EQ(Tag(bytes, 36), "data");
  EXPECT_EQ(U32(bytes, 40), 14u);
  std::vector<int16_t> samples;
  for (size_t at = 44; at < bytes.size(); at += 2)
    samples.push_back(static_cast<int16_t>(U16(bytes, at)));
  // Full scale is 32767 both ways: 0.5 gives 16383.5, which rounds away from zero to 16384, and
  // -3.0 is clamped to -32767, not -32768.
  EXPECT_EQ(samples, (std::vector<int16_t>{0, 16384, -16384, 32767, -32767, 32767, -32767}))
      << "rounded, and clamped outside -1..1";
  EXPECT_FALSE(std::filesystem::exists(dir / "out.wav.part"));
}

TEST(WavFileTest, AFileThatCannotBeWrittenIsOneLineAndKeepsTheOldFile) {
  testing::TempDir dir;
  const auto clip = AudioClip::FromInt16("test", {1, 2, 3});
  std::string error;
  EXPECT_FALSE(WriteWav(*clip, dir / "missing" / "out.wav", error));
  EXPECT_NE(error.find("missing/out.wav"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);

  std::filesystem::create_directory(dir / "taken");
  EXPECT_FALSE(WriteWav(*clip, dir / "taken", error)) << "a folder is in the way";
  EXPECT_TRUE(std::filesystem::is_directory(dir / "taken"));
  EXPECT_FALSE(std::filesystem::exists(dir / "taken.part"));
}

}  // namespace
}  // namespace thumparo
