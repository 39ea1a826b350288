// A sound: mono PCM at 44100 Hz, float (-1..1) or 16-bit, with a name. Clips are immutable and
// shared (sources, voices and the sound bank hold the same one); an empty clip is allowed and
// plays as nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace thumparo {

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  static std::shared_ptr<const AudioClip> FromFloat(std::string name, std::vector<float> samples);
  static std::shared_ptr<const AudioClip> FromInt16(std::string name, std::vector<int16_t> samples);

  const std::string& Name() const { return name_; }
  int64_t SampleCount() const;
  double Duration() const { return static_cast<double>(SampleCount()) / kSampleRate; }
  // The sample at `index` as a float in -1..1; 0 outside the clip.
  float Sample(int64_t index) const;
  // The stored samples: one of the two is empty.
  std::span<const float> FloatSamples() const;
  std::span<const int16_t> Int16Samples() const;

 private:
  AudioClip(std::string name, std::variant<std::vector<float>, std::vector<int16_t>> samples)
      : name_(std::move(name)), samples_(std::move(samples)) {}

  std::string name_;
  std::variant<std::vector<float>, std::vector<int16_t>> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace thumparo
