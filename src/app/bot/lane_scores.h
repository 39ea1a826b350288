// How the bot weighs lanes: every lane across the track scored by what the runner would meet on
// its way there, from the pieces ahead as they stand this frame. Crowd members of the runner's
// colour (any colour during the rainbow), diamonds, gates that lead to more of its colour and a
// floor button whose gate is still shut count for a lane; wrong colours, walls, lava and, above
// all, obstacles and the areas they sweep count against it, the nearer the worse.
//
// ScoreLanes is a pure function of the sightings and the runner: the same input gives the same
// scores, and the work lists it fills are only kept to spare allocations from frame to frame
// (once reserved for a level's pieces, a frame allocates nothing). Sightings count in the order
// given: the scores are sums, and the bot gives them in its own fixed order.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "level/track_footprints.h"
#include "platform/math/math.h"
#include "platform/physics/world_bounds.h"

namespace thumparo {

// Units per second a quick finger moves the runner sideways: how far the bot plans it can get
// across, and how far it drags in a frame.
inline constexpr float kSideSpeed = 14;

// The runner as the bot sees it this frame.
struct Runner {
  Vec3 at{0, 0, 0};
  float forwardSpeed = 0;  // units per second along the track
  float size = 1;          // its width (mySize.x)
  Color color{0, 0, 0, 0};
  bool rainbow = false;   // every member counts as one of its colour
  bool careless = false;  // minds neither gates, walls nor lava
};

// A piece of the track as it stands this frame, as far as the bot has found it still counts (a
// member or diamond still there, a gate that has not acted, a standing wall, a shut button gate,
// an obstacle whose trigger acts).
struct Sighting {
  FootprintKind kind = FootprintKind::Obstacle;
  Sweep sweep = Sweep::Fixed;
  Vec3 at{0, 0, 0};  // members and diamonds: where they stand; gates: where they stand along z
  Bounds box;        // the trigger's world box now (a turning blade's is not needed)
  Vec3 pivot{0, 0, 0};
  float reach = 0;
  float slideTo = 0;
  Color color{0, 0, 0, 0};  // a member's colour
  // Gates: of the runner's colour already, and how many more members of the gate's colour than
  // of the runner's stand beyond it, before the next gate.
  bool runnersColor = false;
  int gain = 0;
};

// How far along the track the bot looks: pieces wholly behind `runner.at.z - 2` or beyond this z
// weigh nothing.
float ReachZ(const Runner& runner);
// Whether a box along the track lies within the bot's look ahead.
bool InReach(const Bounds& box, const Runner& runner);

// Lanes from one edge of the bot's range across the track to the other, kLaneStep apart.
class LaneScores {
 public:
  static constexpr size_t kRoom = 64;

  LaneScores();
  // Room for this many sightings, so that scoring never grows its lists.
  void Reserve(size_t sightings);

  std::span<const float> Lanes() const { return {lanes_.data(), count_}; }
  std::span<const float> Scores() const { return {scores_.data(), count_}; }

  // Scores every lane for `runner` meeting `ahead`.
  void Score(std::span<const Sighting> ahead, const Runner& runner);
  // The lane to steer for: the best score, less a little for the way across from `x` and for
  // leaving the lane chosen last (`target`). The first of equals wins; `target` when no lane is.
  float Pick(float x, float target) const;

 private:
  // What the runner would touch, as the x and z span it occupies, and what touching it is worth.
  struct Item {
    float x0, x1, z0, z1;
    float value;
    bool urgent;  // obstacles and floor buttons: weighed by how soon they come
  };
  // An item as every lane sees it: how far a finger takes the runner sideways by the time the
  // runner meets it, halfway through it and leaves it, and what touching it is worth.
  struct Passing {
    float x0, x1;
    float sideways[3];
    float weight;
  };

  void Weigh(std::span<const Sighting> ahead, const Runner& runner);
  void Pass(const Runner& runner);
  void Sum();

  std::vector<Item> items_;
  std::vector<Passing> passing_;
  size_t count_ = 0;
  std::array<float, kRoom> lanes_{};
  std::array<float, kRoom> fromRunner_{};
  std::array<float, kRoom> scores_{};
  Vec3 at_{0, 0, 0};
  float radius_ = 0;
};

}  // namespace thumparo
