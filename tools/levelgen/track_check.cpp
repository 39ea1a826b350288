/*
 * Turns a level's pieces into areas that harm the runner, groups the areas and the buttons into
 * passages along the track, and reports broken rules as lines of text. FairnessProblems builds the
 * areas and passages once and hands them to two separate checks: a fine step-by-step sweep that
 * finds whether any path exists, and a passage-by-passage test of the room to react. A third check
 * walks the pieces themselves and counts crowd members between gates. All three run even when an
 * earlier one finds a problem.
 */
#include "levelgen/track_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "content/level/level_file.h"
#include "foundation/colour_names.h"

namespace thumparo {

namespace {

constexpr float kSlideEnd = 8.5f;     // where a sliding block turns back
constexpr float kButtonReach = 1.5f;  // a runner this close to a button's middle presses it
constexpr float kLaneStep = 0.1f;
constexpr float kNarrowestLane = 0.5f;
constexpr int kMembersAfterGate = 5;
constexpr float kZStep = 0.25f;

// At most one decimal, and %g drops a trailing zero: 12.36 gives "12.4" and 72.04 gives "72".
std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", std::round(static_cast<double>(value) * 10) / 10);
  return text;
}

std::string Name(const TrackPiece& piece) {
  return std::string(PieceTypeName(piece.settings)) + " at z " + Number(piece.z);
}

// Where a piece can harm the runner, before the runner's body is added; nothing for others.
struct Span {
  float x0, x1, z0, z1;
};

// Walls and moving obstacles are centred on the piece's z, but lava starts there and runs forward
// for its length. A rotator that is not deadly gives nothing.
std::optional<Span> Harm(const TrackPiece& piece) {
  const float x = piece.x;
  const float z = piece.z;
  if (const auto* wall = std::get_if<WallPiece>(&piece.settings))
    return Span{x - wall->width / 2, x + wall->width / 2, z - 0.4f, z + 0.4f};
  if (const auto* lava = std::get_if<LavaPiece>(&piece.settings))
    return Span{x - lava->width / 2, x + lava->width / 2, z, z + lava->length};
  if (const auto* sliding = std::get_if<SlidingPiece>(&piece.settings)) {
    const float half = sliding->width / 2;
    // The whole sweep counts as harmful at all times, as no timing is modelled. A block 4 wide at
    // x -1 covers -3 to 10.5.
    return Span{std::min(x, kSlideEnd) - half, std::max(x, kSlideEnd) + half, z - 0.8f, z + 0.8f};
  }
  if (const auto* swinging = std::get_if<SwingingPiece>(&piece.settings))
    return Span{x - swinging->length - 0.8f, x + 0.8f, z - 0.8f, z + 0.8f};
  // A turning bar's farthest point is its corner, half the length along and 0.3 across: length 6
  // reaches about 3.01. The span is the square around that circle.
  auto disc = [&](float length) {
    const float reach = std::hypot(length / 2, 0.3f);
    return Span{x - reach, x + reach, z - reach, z + reach};
  };
  if (const auto* spinning = std::get_if<SpinningPiece>(&piece.settings))
    return disc(spinning->length);
  if (const auto* rotator = std::get_if<RotatorPiece>(&piece.settings))
    if (rotator->deadly) return disc(rotator->length);
  return std::nullopt;
}

// What the runner meets at one place along the track: the hazards that overlap there, or a
// button to run over, and the lanes left to it.
struct Passage {
  // Equal only for a button, which has no depth; NoWayThrough tells buttons from hazards by this.
  float z0, z1;
  std::string what;
  std::vector<Lane> lanes;  // free lanes, or the lane of a button that must be taken
};

std::vector<Passage> Passages(const LevelData& level, const std::vector<HazardArea>& areas) {
  std::vector<Passage> passages;
  // Overlapping hazards are met together.
  std::vector<HazardArea> sorted = areas;
  std::sort(sorted.begin(), sorted.end(),
            [](const HazardArea& a, const HazardArea& b) { return a.z0 < b.z0; });
  for (size_t i = 0; i < sorted.size();) {
    std::vector<HazardArea> group{sorted[i]};
    float z1 = sorted[i].z1;
    size_t j = i + 1;
    // The end grows with each hazard taken in, so a chain forms one passage even if its first and
    // last do not overlap. Its lanes must then be clear of every hazard in the chain.
    while (j < sorted.size() && sorted[j].z0 <= z1) {
      z1 = std::max(z1, sorted[j].z1);
      group.push_back(sorted[j++]);
    }
    std::string what = group[0].what;
    for (size_t k = 1; k < group.size(); ++k) what += " and " + group[k].what;
    passages.push_back({group[0].z0, z1, what, FreeLanes(group)});
    i = j;
  }
  for (const TrackPiece& piece : level.pieces)
    if (std::holds_alternative<ButtonPiece>(piece.settings))
      passages.push_back({piece.z,
                          piece.z,
                          Name(piece),
                          {{std::max(-kTrackHalfWidth, piece.x - kButtonReach),
                            std::min(kTrackHalfWidth, piece.x + kButtonReach)}}});
  // Puts the buttons in among the hazard groups; both the button walk in NoWayThrough and the
  // distances in CheckReaction rely on this order.
  std::sort(passages.begin(), passages.end(),
            [](const Passage& a, const Passage& b) { return a.z0 < b.z0; });
  return passages;
}

// The first stop point ends the sweep in NoWayThrough. Without one the answer is 0, so the sweep
// takes no step and reports nothing.
float StopZ(const LevelData& level) {
  for (const TrackPiece& piece : level.pieces)
    if (std::holds_alternative<StopPointPiece>(piece.settings)) return piece.z;
  return 0;
}

// Follows every lane the runner can be in, from x 0 at the start, step by step along the track.
std::optional<std::string> NoWayThrough(const LevelData& level,
                                        const std::vector<HazardArea>& areas,
                                        const std::vector<Passage>& passages,
                                        const FairnessRules& rules) {
  // Sampled positions, both edges included: 15 units at 0.1 apart make 151, and the middle one,
  // index 75, is x 0.
  const int lanes = static_cast<int>(std::lround(2 * kTrackHalfWidth / kLaneStep)) + 1;
  auto laneX = [&](int i) { return -kTrackHalfWidth + static_cast<float>(i) * kLaneStep; };
  std::vector<char> reachable(static_cast<size_t>(lanes), 0);
  reachable[static_cast<size_t>(lanes / 2)] = 1;
  // Lanes the runner can cross in one z step. By default 0.25 of track at speed 30 allows 0.1 of
  // steering at 12, which is one lane. The minimum of 1 keeps a reach rounded down to 0 from
  // freezing the runner in place.
  const int reach = std::max(
      1, static_cast<int>(std::floor(rules.sideSpeed * kZStep / rules.runSpeed / kLaneStep)));
  // Buttons: the runner must take their lanes at their z.
  std::vector<const Passage*> buttons;
  for (const Passage& passage : passages)
    if (passage.z0 == passage.z1) buttons.push_back(&passage);
  size_t nextButton = 0;
  const float stopZ = StopZ(level);
  // Filled from `reachable`, never in place, or one step could spread across the whole track.
  std::vector<char> next(reachable.size());
  for (float z = kZStep; z <= stopZ; z += kZStep) {
    for (int i = 0; i < lanes; ++i) {
      char any = 0;
      for (int j = std::max(0, i - reach); j <= std::min(lanes - 1, i + reach) && !any; ++j)
        any = reachable[static_cast<size_t>(j)];
      next[static_cast<size_t>(i)] = any;
    }
    const HazardArea* blocker = nullptr;
    for (const HazardArea& area : areas) {
      if (z < area.z0 || z > area.z1) continue;
      for (int i = 0; i < lanes; ++i)
        if (next[static_cast<size_t>(i)] && laneX(i) > area.x0 && laneX(i) < area.x1) {
          next[static_cast<size_t>(i)] = 0;
          blocker = &area;
        }
    }
    // A button between two steps is tested at the step after it: one at z 10.1 is tested at 10.25.
    while (nextButton < buttons.size() && buttons[nextButton]->z0 <= z) {
      const Lane lane = buttons[nextButton]->lanes[0];
      bool pressed = false;
      for (int i = 0; i < lanes; ++i) {
        const bool on = laneX(i) >= lane.x0 - 1e-4f && laneX(i) <= lane.x1 + 1e-4f;
        // Lanes that miss the button are dropped for good, so the sweep goes on only from paths
        // that pressed it.
        if (!on) next[static_cast<size_t>(i)] = 0;
        pressed = pressed || next[static_cast<size_t>(i)];
      }
      if (!pressed) return "no way to run over the " + buttons[nextButton]->what;
      ++nextButton;
    }
    if (std::find(next.begin(), next.end(), 1) == next.end())
      return "no way past the " + (blocker ? blocker->what : std::string("track")) +
             ": a full-size runner touches it in every lane it can reach";
    reachable.swap(next);
  }
  return std::nullopt;
}

// Passage by passage, the lanes a runner can be in: those it can reach in time from the lanes it
// could be in at the passage before.
void CheckReaction(const std::vector<Passage>& passages, const FairnessRules& rules,
                   std::vector<std::string>& problems) {
  std::vector<Lane> usable{{0, 0}};
  const Passage start{0, 0, "start", usable};
  const Passage* before = &start;
  for (const Passage& passage : passages) {
    if (passage.lanes.empty()) continue;  // no way past at all: the way through says so
    // Negative when a button lies within the stretch of the hazards before it.
    const float room = passage.z0 - before->z1;
    const std::vector<Lane> reached = ReachableLanes(usable, passage.lanes, room, rules);
    if (reached.empty()) {
      const float shift = Shift(usable, passage.lanes);
      problems.push_back("the " + passage.what + " comes " + Number(room) + " units after the " +
                         before->what + "; a runner needs " + Number(RoomToReact(shift, rules)) +
                         " to read it and steer " + Number(shift) + " across to pass it");
      // Go on as if the passage had been made, so one tight spot does not cause further reports
      // down the track.
      usable = passage.lanes;
    } else {
      usable = reached;
    }
    before = &passage;
  }
}

void CheckGateColours(const LevelData& level, std::vector<std::string>& problems) {
  std::string color = colours::kPink;
  std::string opener = "start";
  int members = 0;  // of `color`, since the last gate
  // Reads the current colour, opener and count by reference, so it must run before a gate replaces
  // them. The call after the loop covers the stretch from the last gate to the end.
  auto close = [&]() {
    if (members < kMembersAfterGate)
      problems.push_back("after the " + opener + " come only " + std::to_string(members) + " " +
                         color + " crowd members before the next gate or the end (at least " +
                         std::to_string(kMembersAfterGate) + ")");
  };
  for (const TrackPiece& piece : level.pieces) {
    if (const auto* gate = std::get_if<GatePiece>(&piece.settings)) {
      close();
      color = gate->color;
      opener = Name(piece) + " (" + gate->color + ")";
      members = 0;
    }
    if (const auto* crowd = std::get_if<CrowdPiece>(&piece.settings))
      if (crowd->color == color) members += crowd->count;
  }
  close();
}

}  // namespace

std::vector<HazardArea> HazardAreas(const LevelData& level, const FairnessRules& rules) {
  std::vector<HazardArea> areas;
  // The margin widens only the x span; z grows by the body radius alone. A wall 5 wide at x 5, z
  // 72 harms x 2.5 to 7.5 and becomes an area from x 0.7 to 9.3, z 70 to 74.
  const float body = rules.bodyRadius + rules.margin;
  for (const TrackPiece& piece : level.pieces)
    if (const auto span = Harm(piece))
      areas.push_back({span->x0 - body, span->x1 + body, span->z0 - rules.bodyRadius,
                       span->z1 + rules.bodyRadius, Name(piece)});
  return areas;
}

// Cuts each area in turn out of the full track, ignoring z, so the caller must pass areas that are
// met together. An area from 0.7 to 9.3 leaves one lane, -7.5 to 0.7; no areas leave the full
// track.
std::vector<Lane> FreeLanes(const std::vector<HazardArea>& areas) {
  std::vector<Lane> lanes{{-kTrackHalfWidth, kTrackHalfWidth}};
  for (const HazardArea& area : areas) {
    std::vector<Lane> left;
    for (const Lane& lane : lanes) {
      if (area.x0 > lane.x0) left.push_back({lane.x0, std::min(lane.x1, area.x0)});
      if (area.x1 < lane.x1) left.push_back({std::max(lane.x0, area.x1), lane.x1});
    }
    lanes.clear();
    for (const Lane& lane : left)
      if (lane.x1 >= lane.x0) lanes.push_back(lane);
  }
  // A sliver at the edge is no way past for a player.
  std::erase_if(lanes, [](const Lane& lane) { return lane.x1 - lane.x0 < kNarrowestLane; });
  return lanes;
}

// Zero when two lanes overlap or touch, otherwise the smallest gap: from -7.5…-1 to 2…7.5 it is 3.
// If either list is empty the result stays at 1e9.
float Shift(const std::vector<Lane>& from, const std::vector<Lane>& to) {
  float best = 1e9f;
  for (const Lane& a : from)
    for (const Lane& b : to) best = std::min(best, std::max({0.0f, b.x0 - a.x1, a.x0 - b.x1}));
  return best;
}

// By default 12 units are needed even without steering; a shift of 3 needs 30 * (0.4 + 3 / 12) =
// 19.5.
float RoomToReact(float shift, const FairnessRules& rules) {
  return rules.runSpeed * (rules.reaction + shift / rules.sideSpeed);
}

// A lane within reach is returned whole, not just the part nearest to `from`. The small tolerance
// keeps float rounding from refusing a gap of exactly the needed length.
std::vector<Lane> ReachableLanes(const std::vector<Lane>& from, const std::vector<Lane>& to,
                                 float room, const FairnessRules& rules) {
  std::vector<Lane> reached;
  for (const Lane& lane : to)
    if (!from.empty() && RoomToReact(Shift(from, {lane}), rules) <= room + 1e-3f)
      reached.push_back(lane);
  return reached;
}

std::vector<std::string> FairnessProblems(const LevelData& level, const FairnessRules& rules) {
  std::vector<std::string> problems;
  const std::vector<HazardArea> areas = HazardAreas(level, rules);
  const std::vector<Passage> passages = Passages(level, areas);
  if (const auto blocked = NoWayThrough(level, areas, passages, rules))
    problems.push_back(*blocked);
  CheckReaction(passages, rules, problems);
  CheckGateColours(level, problems);
  return problems;
}

}  // namespace thumparo
