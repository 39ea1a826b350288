/*
 * Holds a short reserve of mixed sound by comparing the sink's queue with fixed marks each frame,
 * and supplies the SDL sink behind it. Render() mixes the whole frame, then queues all of it, adds
 * silence in front, or drops it.
 */
#include "frontend/audio_device.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace thumparo {

// The marks work out at 1323, 2866 and 6615 frames. An empty queue and a frame of 735 give a lead
// of 2131, so exactly 2866 are queued. Above 6615 the target is already passed, the clamp gives 0
// and the frame is mixed but not queued.
void QueuedAudioOutput::Render(std::span<const MixVoice> voices, int64_t frames) {
  if (frames <= 0) return;
  const int64_t queued = sink_->QueuedFrames();
  // A long stall (a loading frame) would leave the device dry: lead in with silence.
  const int64_t lead =
      queued < kLowFrames ? std::max<int64_t>(0, kTargetFrames - queued - frames) : 0;
  // Running ahead of the device: keep only what brings the queue back to the target.
  const int64_t kept =
      queued > kHighFrames ? std::clamp<int64_t>(kTargetFrames - queued, 0, frames) : frames;
  // The zeros are the lead's silence, since the mix is written only behind it.
  buffer_.assign(static_cast<size_t>((lead + frames) * kChannels), 0.0f);
  MixVoices(voices, kChannels,
            std::span<float>(buffer_).subspan(static_cast<size_t>(lead * kChannels)));
  const size_t total = static_cast<size_t>((lead + kept) * kChannels);
  if (total > 0) sink_->Queue(std::span<const float>(buffer_.data(), total));
}

namespace {

// Owns both the open device and one start of SDL's audio subsystem; a copy would release them
// twice.
class SdlAudioSink final : public AudioSink {
 public:
  explicit SdlAudioSink(SDL_AudioDeviceID device) : device_(device) {}
  ~SdlAudioSink() override {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  SdlAudioSink(const SdlAudioSink&) = delete;
  SdlAudioSink& operator=(const SdlAudioSink&) = delete;

  int64_t QueuedFrames() const override {
    // SDL counts bytes, and a stereo float frame takes 8.
    return SDL_GetQueuedAudioSize(device_) /
           static_cast<int64_t>(sizeof(float) * QueuedAudioOutput::kChannels);
  }
  void Queue(std::span<const float> interleaved) override {
    SDL_QueueAudio(device_, interleaved.data(), static_cast<Uint32>(interleaved.size_bytes()));
  }

 private:
  SDL_AudioDeviceID device_;
};

}  // namespace

std::unique_ptr<AudioSink> OpenSdlAudioSink(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("sound: no audio driver (") + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = AudioClip::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = QueuedAudioOutput::kChannels;
  want.samples = 512;
  want.callback = nullptr;  // queued from the main thread
  SDL_AudioSpec have{};
  // Allowing no changes makes SDL convert to the hardware's format itself, so the byte arithmetic
  // in QueuedFrames() holds on every device.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    error = std::string("sound: no audio device (") + SDL_GetError() + ")";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // SDL opens devices paused; without this the queue would never drain.
  SDL_PauseAudioDevice(device, 0);
  return std::make_unique<SdlAudioSink>(device);
}

}  // namespace thumparo
