/*
 * Tracks an effect's play state from a start time and a flag, with no per-frame update.
 */
#include "platform/render/particle_effect.h"

#include "platform/core/engine.h"
#include "platform/render/render_scene.h"

namespace thumparo {

void ParticleEffect::OnEnable() {
  GetEngine().GetRender().particleEffects.Add(*this, listSlot_);
  if (playOnEnable) Play();
}

void ParticleEffect::OnDisable() {
  playing_ = false;
  GetEngine().GetRender().particleEffects.Remove(listSlot_);
}

void ParticleEffect::Play() {
  playing_ = true;
  startedAt_ = GetTime().time;
  ++playCount_;
}

void ParticleEffect::Stop() {
  playing_ = false;
}

bool ParticleEffect::IsPlaying() const {
  // The flag stays set after a one-shot runs out, so the elapsed time decides.
  return playing_ && (looping || TimeSincePlay() < duration);
}

float ParticleEffect::TimeSincePlay() const {
  // Subtracting before narrowing to float keeps short intervals precise late in a long session.
  return playCount_ == 0 ? 0.0f : static_cast<float>(GetTime().time - startedAt_);
}

}  // namespace thumparo
