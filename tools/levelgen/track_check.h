// The rules that keep a level fair, checked on a level as its file describes it. The generator
// builds its levels to them and refuses to write one that breaks them; `levelgen --check` runs
// them on any level file, hand-made ones too.
//
// - A way through: a full-size runner, steering at `sideSpeed` while it runs at `runSpeed` (the
//   rainbow's 30, the fastest), can pass every hazard (walls, lava and what obstacles sweep)
//   without touching one, pressing every floor button on the way.
// - Time to react: between one hazard and the next the runner has `reaction` seconds to read
//   the next one, and the time to steer from a way past the first (one it could have taken,
//   given the hazards before) to a way past the next.
// - Colour gates come before the crowds they open: up to the first gate stand at least five
//   Pink members (the player's first colour), and after each gate at least five of its colour.
//
// Each broken rule is one line naming the piece (its type and z) and what is wrong; no lines
// means the level is fair.
#pragma once

#include <string>
#include <vector>

#include "content/level/level_data.h"

namespace thumparo {

struct FairnessRules {
  float runSpeed = 30;      // the rainbow power-up's run speed
  float sideSpeed = 12;     // how fast a player steers sideways, units per second
  float reaction = 0.4f;    // seconds to read a hazard before steering for it
  float bodyRadius = 1.6f;  // a full-size runner's half width
  float margin = 0.2f;      // room kept between the runner and a hazard
};

// A hazard as the area it can harm: its x span (widened by the runner's body) over its z span.
struct HazardArea {
  float x0, x1, z0, z1;
  std::string what;  // "lava at z 72"
};

// The areas of the level's hazards, in track order.
std::vector<HazardArea> HazardAreas(const LevelData& level, const FairnessRules& rules = {});

// A stretch of the runner's x (−7.5 … 7.5).
struct Lane {
  float x0, x1;
};
// The lanes the areas leave free, where a full-size runner passes them (half a unit wide at
// least: a narrower sliver is no way past).
std::vector<Lane> FreeLanes(const std::vector<HazardArea>& areas);
// How far a runner must steer from the nearest of `from` to the nearest of `to`.
float Shift(const std::vector<Lane>& from, const std::vector<Lane>& to);
// The track a runner needs between two hazards to read the second and steer `shift` across.
float RoomToReact(float shift, const FairnessRules& rules = {});
// The lanes of `to` a runner in one of the lanes `from` can take with `room` of track between.
std::vector<Lane> ReachableLanes(const std::vector<Lane>& from, const std::vector<Lane>& to,
                                 float room, const FairnessRules& rules = {});

std::vector<std::string> FairnessProblems(const LevelData& level, const FairnessRules& rules = {});

}  // namespace thumparo
