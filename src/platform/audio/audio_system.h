// Audio: the device that plays what the scene's audio sources play.
#pragma once

namespace thumparo {

class Engine;

class AudioSystem {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

 private:
  Engine& engine_;
};

}  // namespace thumparo
