/*
 * Mixes the game's voices ahead of the device into a ring addressed by device frame. Each Render
 * asks the sink for the device's position, lets Follow match the placed voices to the game's list,
 * and has Mix write either the whole span ahead or only its new end. Frame numbers keep counting
 * up and wrap only when the ring is indexed.
 */
#include "frontend/audio_feeder.h"

#include <algorithm>

#include "platform/audio/mixer.h"

namespace thumparo {

namespace {

constexpr size_t kChannels = kAudioChannels;

}  // namespace

// A capacity below 1 becomes 1, so the modulo never divides by zero.
AudioRing::AudioRing(int64_t capacityFrames)
    : samples_(static_cast<size_t>(std::max<int64_t>(capacityFrames, 1)) * kChannels, 0.0f),
      capacity_(std::max<int64_t>(capacityFrames, 1)) {}

void AudioRing::Write(int64_t firstFrame, std::span<const float> interleaved) {
  const auto frames = static_cast<int64_t>(interleaved.size() / kChannels);
  // A frame at the limit would overwrite one still unread: with read_ 100 and capacity 10, frame
  // 110 shares a slot with 100.
  const int64_t limit = read_ + capacity_;
  // A write past the written end leaves no stale sound in between.
  for (int64_t frame = std::max(written_, read_); frame < std::min(firstFrame, limit); ++frame)
    std::fill_n(samples_.begin() + static_cast<std::ptrdiff_t>((frame % capacity_) * kChannels),
                kChannels, 0.0f);
  const int64_t from = std::max(firstFrame, read_);
  const int64_t to = std::min(firstFrame + frames, limit);
  for (int64_t frame = from; frame < to; ++frame)
    std::copy_n(interleaved.begin() + static_cast<std::ptrdiff_t>((frame - firstFrame) * kChannels),
                kChannels,
                samples_.begin() + static_cast<std::ptrdiff_t>((frame % capacity_) * kChannels));
  // Never behind read_, so a write that lies wholly in the past leaves the ring empty.
  written_ = std::max(read_, std::min(firstFrame + frames, limit));
}

void AudioRing::Read(std::span<float> interleaved) {
  const auto frames = static_cast<int64_t>(interleaved.size() / kChannels);
  for (int64_t i = 0; i < frames; ++i) {
    const int64_t frame = read_ + i;
    float* out = interleaved.data() + i * static_cast<int64_t>(kChannels);
    if (frame < written_) {
      std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>((frame % capacity_) * kChannels),
                  kChannels, out);
    } else {
      std::fill_n(out, kChannels, 0.0f);
      ++starved_;
    }
  }
  // Advances through starved frames too, so the clock keeps pace with the device.
  read_ += frames;
  // A partial last frame is silence.
  std::fill(interleaved.begin() + frames * static_cast<int64_t>(kChannels), interleaved.end(),
            0.0f);
}

bool AheadAudioOutput::Follow(std::span<const MixVoice> voices, int64_t now) {
  bool changed = false;
  for (Placed& placed : placed_) placed.seen = false;
  for (const MixVoice& voice : voices) {
    auto found = std::find_if(placed_.begin(), placed_.end(),
                              [&](const Placed& p) { return p.voice == voice.voice; });
    // The start is now less the position: a voice at sample 200 when now is 1000 starts at 800, so
    // mixing from 1000 resumes at 200.
    if (found == placed_.end()) {
      // First heard now, from where the game has it (its first sample, unless the output came
      // late to a voice already playing).
      placed_.push_back({voice.voice, voice.clip, now - voice.position, voice.gain, voice.loop,
                         voice.position, true});
      changed = true;
      continue;
    }
    if (found->gain != voice.gain || found->loop != voice.loop || found->clip != voice.clip) {
      found->gain = voice.gain;
      found->loop = voice.loop;
      found->clip = voice.clip;
      changed = true;
    }
    found->gamePosition = voice.position;
    found->seen = true;
  }
  std::erase_if(placed_, [&](const Placed& placed) {
    if (placed.seen) return false;
    const int64_t length = placed.clip ? placed.clip->SampleCount() : 0;
    const bool sounding = placed.loop || placed.start + length > now;
    // Tells a natural end from a stop. A 1000-sample clip last seen at 600 with steps of 735
    // frames would be at 1335, so it ran out; last seen at 100 it would be at 835, so it was
    // stopped.
    const bool playedOut = !placed.loop && placed.gamePosition + lastFrames_ >= length;
    if (playedOut && sounding) return false;  // its tail, by the device's clock
    if (sounding) changed = true;
    return true;
  });
  return changed;
}

void AheadAudioOutput::Mix(int64_t from, int64_t to) {
  mix_.clear();
  for (const Placed& placed : placed_) {
    // A voice with no gain is not mixed but stays placed, so it comes back at the point it would
    // have reached.
    if (!placed.clip || placed.gain == 0.0f) continue;
    if (!placed.loop && placed.start + placed.clip->SampleCount() <= from) continue;
    mix_.push_back({placed.clip, from - placed.start, placed.gain, placed.loop, placed.voice});
  }
  buffer_.resize(static_cast<size_t>(to - from) * kChannels);
  MixVoices(mix_, kAudioChannels, buffer_);
  sink_->Write(from, buffer_);
}

void AheadAudioOutput::Render(std::span<const MixVoice> voices, int64_t frames) {
  const int64_t now = sink_->ReadFrame();
  const bool changed = Follow(voices, now);
  // Stored after Follow, which needs the previous step's count.
  lastFrames_ = std::max<int64_t>(frames, 0);
  const int64_t end = now + kAheadFrames;
  // Unchanged, what was mixed ahead stands: only the new end is mixed.
  const int64_t from = changed ? now : std::max(mixedEnd_, now);
  if (from < end) Mix(from, end);
  mixedEnd_ = end;
}

}  // namespace thumparo
