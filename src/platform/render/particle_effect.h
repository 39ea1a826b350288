// A particle effect: what a renderer needs to draw bursts, confetti, sparkles, speed lines and
// lava bubbles. Play() starts it from the beginning (also when it is already playing); a
// non-looping effect stops playing once `duration` seconds of game time have passed; Stop()
// ends it at once, and so does disabling it. Playing effects are read from the render scene's
// list of enabled effects; the effect itself needs no per-frame work.
#pragma once

#include "platform/core/component.h"
#include "platform/math/math.h"
#include "platform/render/render_list.h"

namespace thumparo {

enum class ParticleKind { Burst, Confetti, Sparkle, SpeedLines, Lava };

class ParticleEffect final : public Component {
 public:
  ParticleEffect() = default;
  explicit ParticleEffect(ParticleKind kind) : kind(kind) {}

  void OnEnable() override;
  void OnDisable() override;

  void Play();
  void Stop();
  bool IsPlaying() const;
  // Seconds of game time since the last Play(); 0 when it never played.
  float TimeSincePlay() const;
  // How often Play() was called since creation.
  int PlayCount() const { return playCount_; }

  ParticleKind kind = ParticleKind::Burst;
  Color color{1, 1, 1, 1};
  float duration = 1.0f;  // seconds
  bool looping = false;
  float size = 1.0f;  // metres across the whole effect
  bool playOnEnable = false;

 private:
  bool playing_ = false;
  double startedAt_ = 0;
  int playCount_ = 0;
  RenderListSlot listSlot_;
};

}  // namespace thumparo
