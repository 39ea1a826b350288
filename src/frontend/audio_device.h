// The desktop's sound output: each frame the AudioSystem hands over its voices; this mixes the
// frame's samples (stereo, 44100 Hz) on the main thread and queues them on the sound device, so
// the device's own thread never touches game data. About 65 ms stay queued: a stalled frame is
// bridged with silence, and a queue that ran long is trimmed back, so mute, volume and new
// sounds are heard within that time.
//
// The queue behind the output is a sink: the SDL device, or a recorder in tests.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/audio_system.h"

namespace thumparo {

class AudioSink {
 public:
  virtual ~AudioSink() = default;
  // Frames (one sample per channel) waiting to be played.
  virtual int64_t QueuedFrames() const = 0;
  virtual void Queue(std::span<const float> interleaved) = 0;
};

class QueuedAudioOutput final : public AudioDevice {
 public:
  static constexpr int kChannels = 2;
  static constexpr int64_t kTargetFrames = AudioClip::kSampleRate * 65 / 1000;
  static constexpr int64_t kLowFrames = AudioClip::kSampleRate * 30 / 1000;
  static constexpr int64_t kHighFrames = AudioClip::kSampleRate * 150 / 1000;

  explicit QueuedAudioOutput(std::unique_ptr<AudioSink> sink) : sink_(std::move(sink)) {}

  void Render(std::span<const MixVoice> voices, int64_t frames) override;
  AudioSink& Sink() { return *sink_; }

 private:
  std::unique_ptr<AudioSink> sink_;
  std::vector<float> buffer_;
};

// The default sound device through SDL's queue (starts SDL's audio subsystem). Null with
// `error` set to one line when there is none (a machine without sound, CI).
std::unique_ptr<AudioSink> OpenSdlAudioSink(std::string& error);

}  // namespace thumparo
