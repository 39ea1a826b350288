/*
 * Turns a play time into a list of particles by recomputing each one from its index.
 * SimulateParticles picks the effect, whose loop asks LifeOf how far through its life a particle
 * is, skips it when negative, and derives place, size and colour from that fraction and from
 * Noise. The draw number k keeps a particle's random values apart: 0 sets its timing, 1 and 2 its
 * Direction, and 3 upwards belong to the effect.
 */
#include "frontend/scene/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace thumparo {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// A small hash giving a repeatable number in [0, 1) for particle `i`, draw `k`.
float Noise(unsigned seed, int i, int k) {
  unsigned h = seed * 0x9E3779B1u ^ static_cast<unsigned>(i) * 0x85EBCA77u ^
               static_cast<unsigned>(k) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  // A float holds 24 bits exactly, so the largest result stays just below 1 and does not round up
  // to it.
  return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000u);
}

Vec3 Direction(unsigned seed, int i) {
  // Even height plus even angle spreads points evenly over a sphere, without crowding at the
  // poles.
  const float z = 2 * Noise(seed, i, 1) - 1;
  const float a = kTwoPi * Noise(seed, i, 2);
  const float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(a), z, r * std::sin(a)};
}

// How far along its own life particle `i` is, 0 to 1, or a negative number when not alive.
float LifeOf(const ParticleMoment& m, int i, float life) {
  if (m.looping) {
    // The draw shifts each particle's phase so they do not restart together: time 1, life 0.8 and
    // a draw of 0.5 give 1.75, so 0.75 of a life.
    const float t = m.time / life + Noise(m.seed, i, 0);
    return t - std::floor(t);
  }
  // Starts are spread over the first 30% of the spare time: duration 5 and life 3 give starts
  // within 0.6 seconds. With no spare time they start together.
  const float start = Noise(m.seed, i, 0) * std::max(0.0f, m.duration - life) * 0.3f;
  const float f = (m.time - start) / life;
  return f >= 0 && f <= 1 ? f : -1;
}

constexpr Color kConfettiColours[] = {{1.0f, 0.32f, 0.55f, 1}, {1.0f, 0.85f, 0.15f, 1},
                                      {0.3f, 0.9f, 0.35f, 1},  {0.25f, 0.6f, 1.0f, 1},
                                      {1.0f, 0.55f, 0.1f, 1},  {0.75f, 0.4f, 1.0f, 1}};

void Burst(const ParticleMoment& m, std::vector<Particle>& out) {
  // A single burst lives as long as its play, so its particles leave at once; the lower bound also
  // keeps LifeOf from dividing by zero.
  const float life = std::max(0.2f, m.looping ? 0.8f : m.duration);
  for (int i = 0; i < 28; ++i) {
    const float f = LifeOf(m, i, life);
    if (f < 0) continue;
    const float travel = 1 - (1 - f) * (1 - f);  // fast out, slowing down
    Particle p;
    p.offset = Direction(m.seed, i) * (0.55f * travel * (0.6f + 0.4f * Noise(m.seed, i, 3)));
    p.size = 0.16f * (1 - f) + 0.03f;
    p.color = m.color;
    p.color.a *= 1 - f * f;
    out.push_back(p);
  }
}

void Confetti(const ParticleMoment& m, std::vector<Particle>& out) {
  const float life = std::clamp(m.duration, 1.0f, 3.0f);
  for (int i = 0; i < 90; ++i) {
    const float f = LifeOf(m, i, life);
    if (f < 0) continue;
    const float t = f * life;
    const Vec3 launch(2 * Noise(m.seed, i, 3) - 1, 2.2f + 1.2f * Noise(m.seed, i, 4),
                      2 * Noise(m.seed, i, 5) - 1);
    // Thrown up, then drifting down slowly as paper does.
    Vec3 offset = launch * 0.45f * (1 - std::exp(-3 * t));
    offset.y -= 0.18f * t * t;
    offset.x += 0.05f * std::sin(t * 6 + static_cast<float>(i));
    Particle p;
    p.offset = offset;
    p.size = 0.06f;
    p.spin = t * (4 + 6 * Noise(m.seed, i, 6));
    Color c = kConfettiColours[i % 6];
    c = glm::mix(c, m.color, 0.15f);
    // Opaque until f = 0.8, then faded out over the last fifth; this replaces the alpha mixed in
    // above.
    c.a = m.color.a * std::min(1.0f, (1 - f) * 5);
    p.color = c;
    p.shape = ParticleShape::Square;
    out.push_back(p);
  }
}

void Sparkle(const ParticleMoment& m, std::vector<Particle>& out) {
  const float life = 0.7f;
  for (int i = 0; i < 14; ++i) {
    // A single play borrows the looping branch of LifeOf, so stars keep renewing until the
    // duration ends and then stop together. The 1e9 is not read on that branch.
    const float f = m.looping || m.time < m.duration
                        ? LifeOf({m.kind, m.color, m.time, 1e9f, true, m.seed}, i, life)
                        : -1;
    if (f < 0) continue;
    Particle p;
    // The cube root fills the ball evenly; a plain draw would crowd the centre.
    p.offset = Direction(m.seed, i) * (0.5f * std::cbrt(Noise(m.seed, i, 3)));
    const float twinkle = std::sin(f * std::numbers::pi_v<float>);
    p.size = 0.22f * twinkle;
    p.spin = f * 2;
    p.color = glm::mix(m.color, colors::kWhite, 0.35f);
    p.color.a *= twinkle;
    p.shape = ParticleShape::Star;
    out.push_back(p);
  }
}

void SpeedLines(const ParticleMoment& m, std::vector<Particle>& out) {
  const float life = 0.35f;
  for (int i = 0; i < 24; ++i) {
    const float f = m.looping || m.time < m.duration
                        ? LifeOf({m.kind, m.color, m.time, 1e9f, true, m.seed}, i, life)
                        : -1;
    if (f < 0) continue;
    // Lines rush past around the middle, from ahead to behind.
    const float a = kTwoPi * Noise(m.seed, i, 3);
    const float r = 0.3f + 0.2f * Noise(m.seed, i, 4);
    Particle p;
    p.offset = {r * std::cos(a), r * std::sin(a), 0.5f - f};
    p.stretch = {0, 0, 0.25f + 0.15f * Noise(m.seed, i, 5)};
    p.size = 0.015f;
    p.color = m.color;
    // The sine is zero at both ends of a life, which hides the jump from the back to the front.
    p.color.a *= 0.7f * std::sin(f * std::numbers::pi_v<float>);
    p.shape = ParticleShape::Streak;
    out.push_back(p);
  }
}

void Lava(const ParticleMoment& m, std::vector<Particle>& out) {
  const float life = 1.4f;
  for (int i = 0; i < 12; ++i) {
    const float f = m.looping || m.time < m.duration
                        ? LifeOf({m.kind, m.color, m.time, 1e9f, true, m.seed}, i, life)
                        : -1;
    if (f < 0) continue;
    // Bubbles swell on the surface and pop.
    Particle p;
    p.offset = {Noise(m.seed, i, 3) - 0.5f, 0.05f * f, Noise(m.seed, i, 4) - 0.5f};
    // The root makes a bubble swell fast at first: it has half its full size at a quarter of its
    // life.
    p.size = 0.16f * std::sqrt(f) * (0.6f + 0.4f * Noise(m.seed, i, 5));
    p.color = glm::mix(m.color, Color(1, 0.85f, 0.3f, m.color.a), 0.4f * f);
    // Fades over the last tenth alone, so f = 0.95 gives half the alpha; the start needs no fade
    // because the size begins at zero.
    p.color.a *= f < 0.9f ? 1.0f : (1 - f) * 10;
    out.push_back(p);
  }
}

}  // namespace

void SimulateParticles(const ParticleMoment& moment, std::vector<Particle>& out) {
  // Without this a looping effect would show particles before its play began, since its phase
  // wraps for negative times too.
  if (moment.time < 0) return;
  switch (moment.kind) {
    case ParticleKind::Burst:
      return Burst(moment, out);
    case ParticleKind::Confetti:
      return Confetti(moment, out);
    case ParticleKind::Sparkle:
      return Sparkle(moment, out);
    case ParticleKind::SpeedLines:
      return SpeedLines(moment, out);
    case ParticleKind::Lava:
      return Lava(moment, out);
  }
}

}  // namespace thumparo
