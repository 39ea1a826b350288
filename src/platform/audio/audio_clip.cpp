/*
 * Holds a clip's samples as float or 16-bit and, for a deferred clip, makes them on first read.
 * Every read of sample data goes through Stored(), which fills the shared variant once under a
 * lock; after that nothing writes it, so references and spans stay valid as long as the clip
 * lives.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>

namespace thumparo {

AudioClip::AudioClip(std::string name, Samples samples)
    : name_(std::move(name)), samples_(std::move(samples)) {
  // Counted in the body because sampleCount_ is declared, and so initialised, before samples_.
  sampleCount_ =
      std::visit([](const auto& stored) { return static_cast<int64_t>(stored.size()); }, samples_);
}

AudioClip::AudioClip(std::string name, int64_t sampleCount,
                     std::function<std::vector<float>()> make)
    : name_(std::move(name)),
      sampleCount_(std::max<int64_t>(0, sampleCount)),
      made_(false),
      make_(std::move(make)) {}

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name,
                                                      std::vector<float> samples) {
  // The constructors are private, so make_shared could not reach them.
  return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(samples)));
}

std::shared_ptr<const AudioClip> AudioClip::FromInt16(std::string name,
                                                      std::vector<int16_t> samples) {
  return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(samples)));
}

std::shared_ptr<const AudioClip> AudioClip::Deferred(std::string name, int64_t sampleCount,
                                                     std::function<std::vector<float>()> make) {
  return std::shared_ptr<const AudioClip>(
      new AudioClip(std::move(name), sampleCount, std::move(make)));
}

const AudioClip::Samples& AudioClip::Stored() const {
  // The acquire load pairs with the release store below: a thread that sees true also sees the
  // finished samples and skips the lock.
  if (!made_.load(std::memory_order_acquire)) {
    const std::lock_guard lock(making_);
    // Checked again because another thread may have made the samples while this one waited for the
    // lock.
    if (!made_.load(std::memory_order_relaxed)) {
      std::vector<float> made = make_();
      // For a count of 4, three made samples gain one 0 and six lose their last two.
      made.resize(static_cast<size_t>(sampleCount_), 0.0f);
      samples_ = std::move(made);
      // Frees whatever the maker captured, as it is not needed again.
      make_ = nullptr;
      made_.store(true, std::memory_order_release);
    }
  }
  return samples_;
}

float AudioClip::Sample(int64_t index) const {
  // Tested before Stored(), so a read outside the clip does not make a deferred one.
  if (index < 0 || index >= SampleCount()) return 0.0f;
  const auto at = static_cast<size_t>(index);
  const Samples& stored = Stored();
  if (const auto* floats = std::get_if<std::vector<float>>(&stored)) return (*floats)[at];
  // 16384 becomes 0.5 and -32768 becomes -1; the largest value, 32767, stays just below 1.
  return static_cast<float>(std::get<std::vector<int16_t>>(stored)[at]) / 32768.0f;
}

std::span<const float> AudioClip::FloatSamples() const {
  if (const auto* floats = std::get_if<std::vector<float>>(&Stored())) return *floats;
  return {};
}

std::span<const int16_t> AudioClip::Int16Samples() const {
  if (const auto* shorts = std::get_if<std::vector<int16_t>>(&Stored())) return *shorts;
  return {};
}

}  // namespace thumparo
