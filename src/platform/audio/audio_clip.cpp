#include "platform/audio/audio_clip.h"

namespace thumparo {

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name,
                                                      std::vector<float> samples) {
  return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(samples)));
}

std::shared_ptr<const AudioClip> AudioClip::FromInt16(std::string name,
                                                      std::vector<int16_t> samples) {
  return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(samples)));
}

int64_t AudioClip::SampleCount() const {
  return std::visit([](const auto& samples) { return static_cast<int64_t>(samples.size()); },
                    samples_);
}

float AudioClip::Sample(int64_t index) const {
  if (index < 0 || index >= SampleCount()) return 0.0f;
  const auto at = static_cast<size_t>(index);
  if (const auto* floats = std::get_if<std::vector<float>>(&samples_)) return (*floats)[at];
  return static_cast<float>(std::get<std::vector<int16_t>>(samples_)[at]) / 32768.0f;
}

std::span<const float> AudioClip::FloatSamples() const {
  if (const auto* floats = std::get_if<std::vector<float>>(&samples_)) return *floats;
  return {};
}

std::span<const int16_t> AudioClip::Int16Samples() const {
  if (const auto* shorts = std::get_if<std::vector<int16_t>>(&samples_)) return *shorts;
  return {};
}

}  // namespace thumparo
