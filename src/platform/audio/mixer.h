// Mixing: what the desktop device calls to turn the playing voices into sound. Pure: reads
// the voices, writes the buffer, keeps no state.
#pragma once

#include <cstdint>
#include <span>

namespace thumparo {

class AudioClip;

struct MixVoice {
  const AudioClip* clip = nullptr;
  int64_t position = 0;  // the clip sample heard first
  float gain = 1;        // volume x one-shot scale; 0 for a muted source
  bool loop = false;     // wraps to the clip's start instead of falling silent at its end
  uint64_t voice = 0;    // which play this is, the same every frame (0: unknown)
};

// Above this level the limiter bends the mix smoothly towards 1.
inline constexpr float kLimiterKnee = 0.8f;

// Overwrites `out`, interleaved frames of `channels` samples, with the sum of the voices from
// their positions (a mono voice sounds on every channel), limited to stay inside -1..1. A voice
// without a clip, or past its end and not looping, adds silence. Channels below 1 or a partial
// last frame leave silence.
void MixVoices(std::span<const MixVoice> voices, int channels, std::span<float> out);

// The limiter alone: identity up to the knee, then a smooth curve that never passes 1.
float Limit(float sample);

}  // namespace thumparo
