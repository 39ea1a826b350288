// The hazards of a generated track, one at a time: which kind, and its size and place.
#include "content/level/level_file.h"
#include "levelgen/level_generator_parts.h"

namespace thumparo::levelgen {

// Chooses a hazard kind by weighted draw, then builds a track piece of a given kind from random
// sizes and places whose ranges mostly widen with difficulty. PickHazard and MakeHazard share the
// caller's Random, so the number and order of their draws decide what later draws give. ThemeOf
// draws nothing: even numbers take the first noun, odd ones the second.
const char* ThemeOf(HazardKind kind, int number) {
  const bool first = number % 2 == 0;
  switch (kind) {
    case HazardKind::Wall:
      return first ? "Bricks" : "Walls";
    case HazardKind::Lava:
      return first ? "Embers" : "Lava";
    case HazardKind::Sliding:
      return first ? "Sliders" : "Doors";
    case HazardKind::Swinging:
      return first ? "Swings" : "Pendulums";
    case HazardKind::Spinning:
      return first ? "Spinners" : "Turnstiles";
    case HazardKind::Rotator:
      return first ? "Blades" : "Windmills";
    case HazardKind::Button:
      return first ? "Switches" : "Buttons";
  }
  return "Run";
}

HazardKind PickHazard(Random& random, float difficulty, bool special) {
  // Walls and lava from the start; blades faster and buttons more often as the levels go on.
  const float d = difficulty;
  const std::vector<std::pair<HazardKind, float>> weights = {
      {HazardKind::Wall, 1.2f - 0.4f * d},
      {HazardKind::Lava, 1.0f},
      {HazardKind::Sliding, 0.8f + 0.2f * d},
      {HazardKind::Swinging, 0.8f + 0.2f * d},
      {HazardKind::Spinning, 0.7f + 0.3f * d},
      {HazardKind::Rotator, 0.6f + 0.6f * d},
      {HazardKind::Button, special ? 0.0f : 0.4f + 0.3f * d}};
  float total = 0;
  for (const auto& [kind, weight] : weights) total += weight;
  // A point on the weights laid end to end. At difficulty 0, with buttons allowed, they sum to
  // 5.5: a pick of 1.5 passes Wall's 1.2, and the 0.3 left falls within Lava's 1.0.
  float pick = random.Range(0, total);
  for (const auto& [kind, weight] : weights) {
    // Strictly less, so a weight of 0 is never chosen; this keeps buttons off special levels.
    if (pick < weight) return kind;
    pick -= weight;
  }
  // Reached only when float rounding leaves the pick at or above the last weight.
  return HazardKind::Wall;
}

TrackPiece MakeHazard(Random& random, float difficulty, HazardKind kind, float side) {
  const float d = difficulty;
  // With side 0 this draw is made even for kinds that ignore `s`; moving it into the cases would
  // shift the draws after it.
  const float s = side != 0 ? side : (random.Chance(0.5f) ? -1.0f : 1.0f);
  TrackPiece piece;
  switch (kind) {
    case HazardKind::Wall: {
      const float width = Round(random.Range(5, 6 + 3 * d), 0.5f);
      // Flush with the track's edge: a wall 5 wide has its centre 2.5 in from it. Only with side 0
      // is the middle possible, and only then is its chance drawn.
      piece.x = side == 0 && random.Chance(0.3f) ? 0 : s * (kTrackHalfWidth - width / 2);
      piece.settings = WallPiece{width, random.Int(2, 3)};
      break;
    }
    case HazardKind::Lava: {
      const float width = Round(random.Range(5, 7 + 4 * d), 0.5f);
      piece.x = s * (kTrackHalfWidth - width / 2);
      piece.settings = LavaPiece{width, Round(random.Range(8, 12 + 14 * d), 1)};
      break;
    }
    case HazardKind::Sliding:
      piece.x = Round(random.Range(-1.5f - 1.5f * d, 1.5f), 0.25f);
      piece.settings = SlidingPiece{Round(random.Range(3, 4 + 1.5f * d), 0.5f)};
      break;
    case HazardKind::Swinging:
      piece.x = Round(random.Range(0.5f, 2.5f + 2 * d), 0.25f);
      piece.settings = SwingingPiece{Round(random.Range(5, 6 + 2 * d), 0.5f)};
      break;
    case HazardKind::Spinning: {
      const float length = Round(random.Range(6, 7 + 4 * d), 0.5f);
      piece.x = s * Round(random.Range(3.5f, 4.5f), 0.25f);
      piece.settings = SpinningPiece{length};
      break;
    }
    case HazardKind::Rotator: {
      const float length = Round(random.Range(5, 6 + 3 * d), 0.5f);
      piece.x = s * Round(random.Range(3, 4.5f), 0.25f);
      const float speed = Round(random.Range(80, 110 + 110 * d), 5);
      piece.settings = RotatorPiece{random.Chance(0.5f) ? speed : -speed, length, true};
      break;
    }
    case HazardKind::Button:
      piece.x = Round(random.Range(-5, 5), 0.5f);
      piece.settings = ButtonPiece{Round(random.Range(16, 24), 1), 2 * kTrackHalfWidth};
      break;
  }
  return piece;
}

}  // namespace thumparo::levelgen
