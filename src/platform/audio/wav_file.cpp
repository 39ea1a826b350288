/*
 * Builds the whole WAV image in memory and hands it to ReplaceFile in one piece. Encode writes a
 * 44-byte header and then the samples through the Put helpers, which append numbers low byte first
 * whatever the host's own order. The header sizes are computed from the sample count beforehand,
 * so they must match what the loop writes.
 */
#include "platform/audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/data/file_access.h"
#include "platform/data/text_escape.h"

namespace thumparo {

namespace {

void PutU32(std::vector<char>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

void PutU16(std::vector<char>& out, uint16_t value) {
  out.push_back(static_cast<char>(value & 0xff));
  out.push_back(static_cast<char>(value >> 8));
}

void PutTag(std::vector<char>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

int16_t ToInt16(float sample) {
  const float clamped = std::clamp(sample, -1.0f, 1.0f);
  // The scale is symmetric: 1 gives 32767, -1 gives -32767, and 0.5 (16383.5) rounds away from
  // zero to 16384.
  return static_cast<int16_t>(std::lround(clamped * 32767.0f));
}

std::vector<char> Encode(const AudioClip& clip) {
  constexpr uint16_t kChannels = 1;
  constexpr uint16_t kBits = 16;
  const auto count = static_cast<uint32_t>(clip.SampleCount());
  const uint32_t dataBytes = count * kChannels * (kBits / 8);
  std::vector<char> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and length field, 8 bytes: 44 - 8 = 36.
  PutU32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, kChannels);
  PutU32(out, AudioClip::kSampleRate);
  PutU32(out, AudioClip::kSampleRate * kChannels * (kBits / 8));
  PutU16(out, kChannels * (kBits / 8));
  PutU16(out, kBits);
  PutTag(out, "data");
  PutU32(out, dataBytes);
  const auto shorts = clip.Int16Samples();
  for (uint32_t i = 0; i < count; ++i) {
    // An empty int16 list means the samples are taken from the clip's floats.
    const int16_t sample = shorts.empty() ? ToInt16(clip.FloatSamples()[i]) : shorts[i];
    PutU16(out, static_cast<uint16_t>(sample));
  }
  return out;
}

}  // namespace

bool WriteWav(const AudioClip& clip, const std::filesystem::path& file, std::string& error) {
  const std::vector<char> bytes = Encode(clip);
  std::string why;
  if (ReplaceFile(file, {bytes.data(), bytes.size()}, why)) return true;
  error = "cannot write " + EscapeControls(file.string()) + ": it " + why;
  return false;
}

}  // namespace thumparo
