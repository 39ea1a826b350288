/*
 * Turns a source's play and stop calls into requests to the engine's audio system, which holds the
 * voices; playing is refused with a warning when CanPlay() finds the source inactive or the clip
 * missing.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"

namespace thumparo {

namespace {

bool CanPlay(const AudioSource& source, const AudioClipPtr& clip, const char* what) {
  Log& log = source.GetEngine().GetLog();
  const std::string& name = source.Object().Name();
  // Checked first, so an inactive source without a clip logs only this warning.
  if (!source.IsActiveAndEnabled()) {
    log.Warning("AudioSource on \"" + name + "\" is not active; " + what + " ignored");
    return false;
  }
  if (!clip) {
    log.Warning("AudioSource on \"" + name + "\" has no clip; " + what + " ignored");
    return false;
  }
  return true;
}

}  // namespace

void AudioSource::Play() {
  if (!CanPlay(*this, clip, "Play")) return;
  GetEngine().GetAudio().Start(*this, clip, false, 1.0f);
}

void AudioSource::Stop() {
  // No active check here, so OnDisable() can stop the voices whatever the source's state.
  GetEngine().GetAudio().StopAll(*this);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!CanPlay(*this, oneShot, "PlayOneShot")) return;
  GetEngine().GetAudio().Start(*this, oneShot, true, volumeScale);
}

bool AudioSource::IsPlaying() const {
  return GetEngine().GetAudio().IsPlaying(*this);
}

double AudioSource::PlaybackSeconds() const {
  const AudioVoice* voice = GetEngine().GetAudio().MainVoice(*this);
  // A position of 22050 samples gives 0.5 seconds; no main voice gives 0.
  return voice ? static_cast<double>(voice->position) / AudioClip::kSampleRate : 0.0;
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

}  // namespace thumparo
