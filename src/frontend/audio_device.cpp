/*
 * Connects SDL's default audio output to an AudioRing. The main thread uses the ring through the
 * AudioSink interface while SDL calls Pull for each buffer, and both sides touch it only with the
 * device locked. The subsystem must be started before the sink is made, because the sink's
 * destructor gives it back.
 */
#include "frontend/audio_device.h"

#include <SDL2/SDL.h>

namespace thumparo {

namespace {

// The ring lives on the heap before the device opens, so the callback's pointer to it holds.
class SdlAudioSink final : public AudioSink {
 public:
  SdlAudioSink() : ring_(AheadAudioOutput::kRingFrames) {}
  ~SdlAudioSink() override {
    // Closing the device ends the callbacks before ring_ is destroyed. An id of 0 means that
    // opening failed.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  SdlAudioSink(const SdlAudioSink&) = delete;
  SdlAudioSink& operator=(const SdlAudioSink&) = delete;

  bool Open(std::string& error) {
    SDL_AudioSpec want{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kAudioChannels;
    want.samples = AheadAudioOutput::kDeviceFrames;
    want.callback = &SdlAudioSink::Pull;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The final 0 permits no change of format, so SDL converts for the hardware and Pull gets the
    // stereo floats it expects.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
      error = std::string("sound: no audio device (") + SDL_GetError() + ")";
      return false;
    }
    // SDL opens devices paused; pulling starts here.
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  int64_t ReadFrame() const override {
    SDL_LockAudioDevice(device_);
    const int64_t frame = ring_.ReadFrame();
    SDL_UnlockAudioDevice(device_);
    return frame;
  }
  void Write(int64_t firstFrame, std::span<const float> interleaved) override {
    SDL_LockAudioDevice(device_);
    ring_.Write(firstFrame, interleaved);
    SDL_UnlockAudioDevice(device_);
  }

 private:
  // On the device's thread, with the device locked.
  static void SDLCALL Pull(void* self, Uint8* stream, int bytes) {
    // SDL counts bytes: 512 stereo frames are 4096 bytes, or 1024 floats.
    static_cast<SdlAudioSink*>(self)->ring_.Read(std::span<float>(
        reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / sizeof(float)));
  }

  AudioRing ring_;
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace

std::unique_ptr<AudioSink> OpenSdlAudioSink(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("sound: no audio driver (") + SDL_GetError() + ")";
    return nullptr;
  }
  auto sink = std::make_unique<SdlAudioSink>();
  if (!sink->Open(error)) return nullptr;  // its destructor quits the subsystem
  return sink;
}

}  // namespace thumparo
