/*
 * Adds all voices into one mono signal, limits it and copies it to every channel. The front of the
 * output buffer doubles as the mono scratch space, so mixing needs no memory of its own, but the
 * final spread over the channels must then run backwards.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"

namespace thumparo {

namespace {

template <class Sample>
void AddVoice(std::span<const Sample> samples, float scale, const MixVoice& voice,
              std::span<float> mono) {
  const auto count = static_cast<int64_t>(samples.size());
  if (count == 0 || voice.gain == 0.0f) return;
  const float gain = voice.gain * scale;
  int64_t at = voice.position;
  // The second modulo brings negative positions into range: with 100 samples, -30 becomes 70.
  if (voice.loop) at = ((at % count) + count) % count;
  for (float& out : mono) {
    if (at >= count) {
      if (!voice.loop) return;
      at = 0;
    }
    // Without looping, a negative position is a delay: the voice stays silent until it counts up
    // to 0.
    if (at >= 0) out += static_cast<float>(samples[static_cast<size_t>(at)]) * gain;
    ++at;
  }
}

}  // namespace

float Limit(float sample) {
  const float magnitude = std::fabs(sample);
  // The curve leaves the knee with slope 1, so there is no kink; an input of 1.0 comes out near
  // 0.95.
  if (magnitude <= kLimiterKnee) return sample;
  constexpr float room = 1.0f - kLimiterKnee;
  const float bent = kLimiterKnee + room * std::tanh((magnitude - kLimiterKnee) / room);
  return std::copysign(std::min(bent, 1.0f), sample);
}

void MixVoices(std::span<const MixVoice> voices, int channels, std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  if (channels < 1) return;
  const size_t frames = out.size() / static_cast<size_t>(channels);
  if (frames == 0) return;
  // Sum in mono first: every voice is mono, so the channels only differ at the copy.
  std::span<float> mono = out.first(frames);
  for (const MixVoice& voice : voices) {
    if (!voice.clip) continue;
    AddVoice(voice.clip->FloatSamples(), 1.0f, voice, mono);
    // An empty span adds nothing, so a clip holding just one sample format is heard once.
    AddVoice(voice.clip->Int16Samples(), 1.0f / 32768.0f, voice, mono);
  }
  // In stereo, frame 3 fills slots 6 and 7 while mono samples 0 to 2 are still unread. Going
  // forwards, frame 0 would overwrite mono sample 1.
  for (size_t frame = frames; frame-- > 0;) {
    const float limited = Limit(mono[frame]);
    for (int channel = 0; channel < channels; ++channel)
      out[frame * static_cast<size_t>(channels) + static_cast<size_t>(channel)] = limited;
  }
}

}  // namespace thumparo
