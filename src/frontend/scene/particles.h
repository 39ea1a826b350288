// The particles of an effect at a moment of its play, worked out from the play time alone (no
// per-effect state): the same effect at the same time always shows the same particles. Offsets
// are in metres from the effect's position, in world axes, for an effect one metre across.
#pragma once

#include <vector>

#include "platform/math/math.h"
#include "platform/render/particle_effect.h"

namespace thumparo {

enum class ParticleShape { Round, Square, Star, Streak };

struct Particle {
  Vec3 offset{0, 0, 0};
  float size = 0.1f;      // across, before the effect's size
  float spin = 0;         // radians, turns the picture on screen
  Vec3 stretch{0, 0, 0};  // a streak's length and direction; zero for a facing square
  Color color{1, 1, 1, 1};
  ParticleShape shape = ParticleShape::Round;
};

struct ParticleMoment {
  ParticleKind kind = ParticleKind::Burst;
  Color color{1, 1, 1, 1};
  float time = 0;      // seconds since play
  float duration = 1;  // seconds of one play
  bool looping = false;
  unsigned seed = 1;
};

// Appends the live particles to `out`; an effect past its end adds none.
void SimulateParticles(const ParticleMoment& moment, std::vector<Particle>& out);

}  // namespace thumparo
