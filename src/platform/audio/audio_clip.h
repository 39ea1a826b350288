// A sound: mono PCM at 44100 Hz, float (-1..1) or 16-bit, with a name. Clips are immutable and
// shared (sources, voices and the sound bank hold the same one); an empty clip is allowed and
// plays as nothing.
//
// A deferred clip knows its length at once and makes its samples the first time they are read
// (from any thread, once): voices advance and end on the length alone, so a clip that is only
// ever played on the null device is never made.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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
  // `make` gives float samples; what it gives is cut or padded with silence to `sampleCount`.
  static std::shared_ptr<const AudioClip> Deferred(std::string name, int64_t sampleCount,
                                                   std::function<std::vector<float>()> make);

  const std::string& Name() const { return name_; }
  int64_t SampleCount() const { return sampleCount_; }
  double Duration() const { return static_cast<double>(SampleCount()) / kSampleRate; }
  // The sample at `index` as a float in -1..1; 0 outside the clip.
  float Sample(int64_t index) const;
  // The stored samples: one of the two is empty.
  std::span<const float> FloatSamples() const;
  std::span<const int16_t> Int16Samples() const;

 private:
  using Samples = std::variant<std::vector<float>, std::vector<int16_t>>;
  AudioClip(std::string name, Samples samples);
  AudioClip(std::string name, int64_t sampleCount, std::function<std::vector<float>()> make);
  const Samples& Stored() const;

  std::string name_;
  int64_t sampleCount_ = 0;
  mutable std::atomic<bool> made_{true};
  mutable std::mutex making_;
  mutable std::function<std::vector<float>()> make_;  // until the samples are made
  mutable Samples samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace thumparo
