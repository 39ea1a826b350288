// A sound emitter on a scene object. Play() plays `clip` from its start (restarting it);
// PlayOneShot() layers a clip on top, never cutting what already plays; Stop() ends both. The
// voices live in the AudioSystem, which advances them in real time; `volume` and `mute` are
// read when the sound is mixed, so muting silences what is already playing and unmuting lets
// music that kept running be heard again where it is.
//
// A source that is not active and enabled cannot play (a warning line); a play without a clip
// is a warning line and plays nothing. Disabling or destroying the source stops its voices.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace thumparo {

class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  float volume = 1;          // 0..1; values outside are clamped when mixed
  bool mute = false;         // silences every voice of this source, which keep running
  bool loop = false;         // the clip started by Play() starts over at its end
  bool playOnAwake = false;  // Play() whenever the source becomes active and enabled

  void Play();
  void Stop();
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
  // True while anything plays on this source, one-shots included.
  bool IsPlaying() const;
  // How far the clip started by Play() has played, in seconds; 0 when it is not playing.
  double PlaybackSeconds() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace thumparo
