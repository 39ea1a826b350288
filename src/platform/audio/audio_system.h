// Audio: the device that plays what the scene's audio sources play.
// The engine calls Step() once per frame with the frame's unscaled time: sound plays in real
// time, whatever the time scale.
#pragma once

namespace thumparo {

class Engine;

class AudioSystem {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  void Step(float unscaledSeconds);

 private:
  Engine& engine_;
};

}  // namespace thumparo
