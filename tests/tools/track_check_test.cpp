// The fairness checks on small tracks built in code: each unfair track is refused with a line
// naming the piece and what is wrong, and the fair one beside it passes.
#include "levelgen/track_check.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace thumparo {
namespace {

TrackPiece At(float x, float z, PieceSettings settings) {
  return {x, z, std::move(settings)};
}

CrowdPiece Members(const std::string& color, int count) {
  return CrowdPiece{color, count, CrowdLayout::Column, 3, 3};
}

// Pink members first, then `pieces`, then the end of the track.
LevelData Track(std::vector<TrackPiece> pieces) {
  LevelData level;
  level.pieces.push_back(At(0, 20, Members("Pink", 5)));
  for (TrackPiece& piece : pieces) level.pieces.push_back(std::move(piece));
  level.pieces.push_back(At(0, 300, StopPointPiece{}));
  level.pieces.push_back(At(0, 310, FinishPiece{}));
  return level;
}

struct Case {
  const char* name;
  std::vector<TrackPiece> pieces;
  const char* problem;  // a part of the one line expected, or null for a fair track
};

class TrackCheckTest : public ::testing::TestWithParam<Case> {};

TEST_P(TrackCheckTest, NamesWhatIsUnfair) {
  const std::vector<std::string> problems = FairnessProblems(Track(GetParam().pieces));
  if (!GetParam().problem) {
    EXPECT_EQ(problems, std::vector<std::string>());
    return;
  }
  EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [](const std::string& line) {
    return line.find(GetParam().problem) != std::string::npos;
  })) << ::testing::PrintToString(problems);
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, TrackCheckTest,
    ::testing::Values(
        // Two walls leave 5 units between them: room for a full-size runner (3.2 wide).
        Case{"WallsWithAWayBetween",
             {At(-5, 100, WallPiece{5, 3}), At(5, 100, WallPiece{5, 3})},
             nullptr},
        // Two walls leave 3 units between them: too little.
        Case{"WallsTooCloseTogether",
             {At(-4, 100, WallPiece{5, 3}), At(4, 100, WallPiece{5, 3})},
             "no way past the wall at z 100"},
        // The swing sweeps the left and sits 10 units after a slider that leaves only the left.
        Case{"NoTimeToSteer",
             {At(1, 100, SlidingPiece{4}), At(-4, 110, SwingingPiece{3})},
             "the swinging at z 110 comes"},
        Case{"TimeToSteer", {At(1, 100, SlidingPiece{4}), At(-4, 150, SwingingPiece{3})}, nullptr},
        // Lava on the left for long; then a blade on the right: the lane past the lava leads
        // into the blade's sweep with no room to change sides.
        Case{"LaneIntoATrap",
             {At(-3.75f, 100, LavaPiece{7.5f, 30}), At(3.5f, 138, RotatorPiece{90, 6, true})},
             "the rotator at z 138"},
        // A harmless prop is no hazard.
        Case{"PropBlade", {At(0, 100, RotatorPiece{90, 14, false})}, nullptr},
        // A button far to the side just after a wall on that side.
        Case{"ButtonOutOfReach",
             {At(4.5f, 100, WallPiece{6, 3}), At(5, 104, ButtonPiece{20, 15})},
             "button at z 104"},
        // A gate with none of its colour after it.
        Case{"GateLeadingNowhere",
             {At(0, 100, GatePiece{"Green", 15}), At(0, 120, Members("Pink", 6))},
             "after the gate at z 100 (Green) come only 0 Green"},
        Case{"GateLeadingToItsCrowd",
             {At(0, 100, GatePiece{"Green", 15}), At(0, 120, Members("Green", 6))},
             nullptr}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

// A sliver at the track's edge is no way past.
TEST(TrackCheckTest, ASliverAtTheEdgeIsNoLane) {
  LevelData level;
  level.pieces = {At(-0.3f, 100, WallPiece{12, 3})};
  const std::vector<Lane> lanes = FreeLanes(HazardAreas(level));
  // The wall reaches -6.3 … 5.7; with the runner's body the left leaves 0.4, the right 0.
  EXPECT_TRUE(lanes.empty());
}

}  // namespace
}  // namespace thumparo
