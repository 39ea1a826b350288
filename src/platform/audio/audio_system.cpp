/*
 * Keeps the list of playing voices, moves them on by whole samples and logs each play in a ring.
 * Start adds a voice and hands its record to the null device, then to the output if there is one.
 * Step drops voices whose source is gone before anything else, because advancing a voice reads its
 * source's loop flag.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"

namespace thumparo {

void PlayLog::Add(const PlayRecord& play) {
  if (records_.size() < kKept) {
    records_.push_back(play);
    return;
  }
  // With the ring full and `oldest_` 0, play 10001 goes into slot 0 and `oldest_` becomes 1; index
  // 0 then reads slot 1, and index 9999 wraps to slot 0, the newest.
  records_[oldest_] = play;  // into the oldest's room
  oldest_ = (oldest_ + 1) % kKept;
}

void PlayLog::Clear() {
  records_.clear();
  oldest_ = 0;
}

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
  voices_.reserve(kFirstVoices);  // a level's first sounds allocate nothing
}
AudioSystem::~AudioSystem() = default;

void AudioSystem::Start(AudioSource& source, const AudioClipPtr& clip, bool oneShot,
                        float volumeScale) {
  // Leaves at most one Play() voice per source, which MainVoice relies on; one-shots play on.
  if (!oneShot)
    std::erase_if(voices_, [&](const AudioVoice& v) { return v.source == &source && !v.oneShot; });
  voices_.push_back({Ref<AudioSource>(source), clip, 0, oneShot, volumeScale, ++lastVoiceId_});

  // A reused member, so the source name's buffer is kept between plays.
  PlayRecord& play = play_;
  play.clip = clip->Name();
  play.clipRef = clip;
  play.source.assign(source.Object().Name());
  play.sourceRef = source;
  play.oneShot = oneShot;
  play.muted = source.mute;
  play.volume = source.volume;
  play.volumeScale = volumeScale;
  play.gameTime = engine_.GetTime().time;
  play.frame = engine_.GetTime().frameCount;
  nullDevice_.Played(play);
  if (output_) output_->Played(play);
}

void AudioSystem::StopAll(const AudioSource& source) {
  std::erase_if(voices_, [&](const AudioVoice& v) { return v.source == &source; });
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const AudioVoice& v) { return v.source == &source; });
}

const AudioVoice* AudioSystem::MainVoice(const AudioSource& source) const {
  for (const AudioVoice& voice : voices_)
    if (voice.source == &source && !voice.oneShot) return &voice;
  return nullptr;
}

std::vector<MixVoice> AudioSystem::MixList() const {
  std::vector<MixVoice> mix;
  MixList(mix);
  return mix;
}

void AudioSystem::MixList(std::vector<MixVoice>& mix) const {
  mix.clear();
  for (const AudioVoice& voice : voices_) {
    const AudioSource* source = voice.source.Get();
    if (!source) continue;
    const float volume = std::clamp(source->volume, 0.0f, 1.0f);
    // The scale has no upper bound, so a gain can pass 1: volume 1 with scale 1.5 gives 1.5. Muted
    // voices stay in the list at gain 0.
    const float gain = source->mute ? 0.0f : volume * std::max(voice.volumeScale, 0.0f);
    mix.push_back(
        {voice.clip.get(), voice.position, gain, !voice.oneShot && source->loop, voice.id});
  }
}

void AudioSystem::DropOrphans() {
  std::erase_if(voices_, [](const AudioVoice& v) { return !v.source; });
}

void AudioSystem::Step(float unscaledSeconds) {
  DropOrphans();
  // A step of 1/64 s owes 689.0625 samples: 689 are played and 0.0625 is carried, so after 16 such
  // steps no sample is lost. Negative time counts as 0.
  owedSamples_ += std::max(0.0, static_cast<double>(unscaledSeconds)) * AudioClip::kSampleRate;
  const auto frames = static_cast<int64_t>(std::floor(owedSamples_));
  owedSamples_ -= static_cast<double>(frames);
  if (output_) {
    MixList(mix_);
    output_->Render(mix_, frames);
  }
  std::erase_if(voices_, [&](AudioVoice& voice) {
    const int64_t length = voice.clip->SampleCount();
    voice.position += frames;
    if (voice.position < length) return false;
    // The zero length must be caught here, or the remainder below would divide by zero.
    if (voice.oneShot || !voice.source->loop || length == 0) return true;
    // A step may pass the end several times: position 340 in a clip of 100 samples becomes 40.
    voice.position %= length;
    return false;
  });
}

}  // namespace thumparo
