// Feeding the sound device without gaps. The device pulls its sound from a ring (AudioRing) on
// its own clock, from its own thread or the browser's audio callback; the main thread writes the
// ring once a frame. Each frame mixes the voices from where the device reads next to kAheadFrames
// past it, as though nothing would change: a frame that stalls (a loading frame, a busy machine)
// is bridged by what was mixed ahead, up to kAheadFrames less one device buffer. The next frame
// rewrites all that the device has not taken yet, so a new sound, a stop, a mute or a volume
// change is heard after the device's own buffer (kDeviceFrames) and the system's, not after the
// depth of the ring.
//
// A voice is placed on the device's clock the frame it is first seen and plays on from there, so
// the game's clock may drift from the device's without a skip or a repeat; a one-shot the game
// let go at its end (by the game's clock) plays out its tail by the device's. A voice that leaves
// otherwise (a stop, a destroyed source) falls silent at once.
//
// Ordering: Write() and Read() may come from different threads only under one lock (the SDL sink
// holds the device's). Memory: once the voice list and the ring have grown, nothing allocates.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"

namespace thumparo {

inline constexpr int kAudioChannels = 2;

// Interleaved frames on the device's clock: frame n of the sound sits at n modulo the capacity.
class AudioRing {
 public:
  explicit AudioRing(int64_t capacityFrames);

  // The first frame the device has not taken yet.
  int64_t ReadFrame() const { return read_; }
  // One past the last frame written.
  int64_t WrittenEnd() const { return written_; }
  // Frames the device took that nothing had been written for (they played as silence).
  int64_t StarvedFrames() const { return starved_; }

  // Writes frames from `firstFrame` on, replacing what was there. Frames the device has taken
  // already, and frames past a capacity's worth ahead of it, are left out; the written end
  // becomes the end of this write (what lay beyond it is dropped).
  void Write(int64_t firstFrame, std::span<const float> interleaved);
  // The device's pull: the next frames, silence where nothing was written.
  void Read(std::span<float> interleaved);

 private:
  std::vector<float> samples_;
  int64_t capacity_;
  int64_t read_ = 0;
  int64_t written_ = 0;
  int64_t starved_ = 0;
};

// What the output writes to: the device's ring, behind whatever lock the device needs.
class AudioSink {
 public:
  virtual ~AudioSink() = default;
  virtual int64_t ReadFrame() const = 0;
  virtual void Write(int64_t firstFrame, std::span<const float> interleaved) = 0;
};

class AheadAudioOutput final : public AudioDevice {
 public:
  // What the device takes at one pull (11.6 ms); asked of SDL when the device is opened.
  static constexpr int kDeviceFrames = 512;
  // Mixed ahead of the device (half a second): bridges a stalled frame of nearly that long. The
  // depth costs no latency, only the mixing of it when something changed.
  static constexpr int64_t kAheadFrames = AudioClip::kSampleRate / 2;
  static constexpr int64_t kRingFrames = kAheadFrames + 4 * kDeviceFrames;

  explicit AheadAudioOutput(std::unique_ptr<AudioSink> sink) : sink_(std::move(sink)) {}

  void Render(std::span<const MixVoice> voices, int64_t frames) override;
  AudioSink& Sink() { return *sink_; }

 private:
  struct Placed {
    uint64_t voice = 0;
    const AudioClip* clip = nullptr;
    int64_t start = 0;  // the device frame that hears the clip's first sample
    float gain = 0;
    bool loop = false;
    int64_t gamePosition = 0;  // where the game had it last frame
    bool seen = false;
  };

  // Brings the placed voices up to this frame's list; true when what was mixed ahead changed.
  bool Follow(std::span<const MixVoice> voices, int64_t now);
  void Mix(int64_t from, int64_t to);

  std::unique_ptr<AudioSink> sink_;
  std::vector<Placed> placed_;
  std::vector<MixVoice> mix_;
  std::vector<float> buffer_;
  int64_t lastFrames_ = 0;  // the frames the game advanced its voices by last frame
  int64_t mixedEnd_ = 0;    // one past the last frame mixed
};

// Stands in for a device in tests and tools: a ring with no lock, pulled by hand.
class RingSink final : public AudioSink {
 public:
  explicit RingSink(AudioRing& ring) : ring_(ring) {}
  int64_t ReadFrame() const override { return ring_.ReadFrame(); }
  void Write(int64_t firstFrame, std::span<const float> interleaved) override {
    ring_.Write(firstFrame, interleaved);
  }

 private:
  AudioRing& ring_;
};

}  // namespace thumparo
