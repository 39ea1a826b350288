// The bot's lane scoring on a table of small tracks: what each piece is worth to the lanes that
// meet it, which lanes meet it (the runner's width, the finger's reach, the track's edges), and
// which lane the bot then picks.
#include "app/bot/lane_scores.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace thumparo {
namespace {

const Color kOurs(1, 0.2f, 0.6f, 1);
const Color kTheirs(0.2f, 0.9f, 0.3f, 1);

// The runner at x 0 on level ground, 10 units a second, of size 1: its body reaches 0.8 either
// side, and in the 1.9 s it takes to reach z 20 a finger can take it anywhere across the track.
Runner AtTheStart() {
  Runner runner;
  runner.forwardSpeed = 10;
  runner.color = kOurs;
  return runner;
}

Bounds Box(float x0, float x1, float z0, float z1) {
  return {Vec3(x0, 0, z0), Vec3(x1, 2, z1)};
}

Sighting Standing(FootprintKind kind, float x, float z, Color color = kOurs) {
  Sighting seen;
  seen.kind = kind;
  seen.at = Vec3(x, 0, z);
  seen.color = color;
  return seen;
}

Sighting Boxed(FootprintKind kind, Bounds box, Sweep sweep = Sweep::Fixed) {
  Sighting seen;
  seen.kind = kind;
  seen.sweep = sweep;
  seen.box = box;
  seen.at = (box.min + box.max) / 2.0f;
  return seen;
}

Sighting Gate(float x0, float x1, float z, int gain, bool runnersColor = false) {
  Sighting seen = Boxed(FootprintKind::Gate, Box(x0, x1, z - 0.3f, z + 0.3f));
  seen.at.z = z;
  seen.gain = gain;
  seen.runnersColor = runnersColor;
  return seen;
}

Sighting Turning(Sweep sweep, Bounds box, Vec3 pivot, float reach, float slideTo = 0) {
  Sighting seen = Boxed(FootprintKind::Obstacle, box, sweep);
  seen.pivot = pivot;
  seen.reach = reach;
  seen.slideTo = slideTo;
  return seen;
}

enum class Sign { Plus, Minus, Zero };

struct LaneCase {
  std::string name;
  std::vector<Sighting> ahead;
  Runner runner = AtTheStart();
  // Lanes by their x, and the sign their score should have.
  std::vector<std::pair<float, Sign>> signs;
  // Lanes by their x, and the score they should have.
  std::vector<std::pair<float, float>> scores;
  // The lane picked from where the runner is, the last target there too.
  std::optional<float> pick;
};

void PrintTo(const LaneCase& c, std::ostream* os) {
  *os << c.name;
}

std::vector<LaneCase> Cases() {
  std::vector<LaneCase> cases;
  const auto add = [&cases](LaneCase c) { cases.push_back(std::move(c)); };
  Runner careless = AtTheStart();
  careless.careless = true;
  careless.rainbow = true;
  Runner rainbow = AtTheStart();
  rainbow.rainbow = true;
  Runner offCentre = AtTheStart();
  offCentre.at.x = 0.1f;

  add({"AnEmptyTrackLeavesTheRunnerInItsLane",
       {},
       offCentre,
       {{-7, Sign::Zero}, {0, Sign::Zero}, {7, Sign::Zero}},
       {},
       0.0f});
  add({"AnEvenTieGoesToTheLeftLane",
       {},
       [] {
         Runner between = AtTheStart();
         between.at.x = 0.125f;
         return between;
       }(),
       {},
       {},
       0.0f});
  // Box 1.4..3.6 with the margin; a lane meets it when the runner's body, 0.8 either side, does.
  add({"AnObstacleCountsAgainstTheLanesThatMeetIt",
       {Boxed(FootprintKind::Obstacle, Box(2, 3, 19, 21))},
       AtTheStart(),
       {{0.5f, Sign::Zero},
        {0.75f, Sign::Minus},
        {2.5f, Sign::Minus},
        {4.25f, Sign::Minus},
        {4.5f, Sign::Zero}},
       {},
       0.0f});
  // Box -1.6..1.6: lanes from -2.25 to 2.25 meet it; the nearest clear lanes tie.
  add({"AnObstacleAheadSendsTheRunnerToTheNearestClearLaneTheLeftOnATie",
       {Boxed(FootprintKind::Obstacle, Box(-1, 1, 19, 21))},
       AtTheStart(),
       {{-2.25f, Sign::Minus}, {2.25f, Sign::Minus}, {-2.5f, Sign::Zero}, {2.5f, Sign::Zero}},
       {},
       -2.5f});
  add({"AnObstacleOverTheLeftEdgeLeavesOnlyTheRightmostLanes",
       {Boxed(FootprintKind::Obstacle, Box(-9, 5, 19, 21))},
       AtTheStart(),
       {{-7, Sign::Minus}, {6.25f, Sign::Minus}, {6.5f, Sign::Zero}, {7, Sign::Zero}},
       {},
       6.5f});
  add({"AnObstacleAcrossTheWholeTrackLeavesTheRunnerWhereItIs",
       {Boxed(FootprintKind::Obstacle, Box(-9, 9, 19, 21))},
       offCentre,
       {{-7, Sign::Minus}, {7, Sign::Minus}},
       {},
       0.0f});
  // 1000 × 0.5 ÷ (0.5 + t0), t0 = (19 - 0.8) ÷ 10.
  add({"AnObstacleWeighsByHowSoonItComes",
       {Boxed(FootprintKind::Obstacle, Box(2, 3, 19, 21))},
       AtTheStart(),
       {},
       {{2.5f, -1000 * 0.5f / (0.5f + 1.82f)}},
       {}});
  add({"BehindTheRunnerOrBeyondItsLookNothingCounts",
       {Boxed(FootprintKind::Obstacle, Box(-9, 9, -6, -3)),
        Boxed(FootprintKind::Obstacle, Box(-9, 9, -2.5f, -1.5f)),
        Boxed(FootprintKind::Obstacle, Box(-9, 9, 23, 24))},
       AtTheStart(),
       {{-7, Sign::Zero}, {0, Sign::Zero}, {7, Sign::Zero}},
       {},
       {}});
  // A member of ours: its middle, 0.4 either side; 10 ÷ (1 + t0), t0 = (19.4 - 0.8) ÷ 10.
  add({"AMemberOfTheRunnersColourDrawsTheLanesThroughItsMiddle",
       {Standing(FootprintKind::Member, 3, 20)},
       AtTheStart(),
       {{1.75f, Sign::Zero}, {2, Sign::Plus}, {4, Sign::Plus}, {4.25f, Sign::Zero}},
       {{3, 10 / (1 + 1.86f)}},
       2.0f});
  // A wrong one: kept clear 0.8 either side.
  add({"AWrongColouredMemberCountsAgainstTheLanesNearIt",
       {Standing(FootprintKind::Member, 3, 20, kTheirs)},
       AtTheStart(),
       {{1.25f, Sign::Zero}, {1.5f, Sign::Minus}, {4.5f, Sign::Minus}, {4.75f, Sign::Zero}},
       {{3, -12 / (1 + 1.86f)}},
       0.0f});
  add({"DuringTheRainbowEveryMemberCounts",
       {Standing(FootprintKind::Member, 3, 20, kTheirs)},
       rainbow,
       {{3, Sign::Plus}},
       {},
       2.0f});
  add({"MembersBeyondTheNextGateAreTheGatesToWeigh",
       {Gate(-7.5f, 7.5f, 10, 0), Standing(FootprintKind::Member, 3, 20)},
       AtTheStart(),
       {{3, Sign::Zero}},
       {},
       {}});
  add({"DiamondsOneBehindTheOtherAddUp",
       {Standing(FootprintKind::Diamond, -4, 18), Standing(FootprintKind::Diamond, -4, 21)},
       AtTheStart(),
       {{-5.25f, Sign::Zero}, {-5, Sign::Plus}, {-3, Sign::Plus}, {-2.75f, Sign::Zero}},
       {{-4, 3 / (1 + 1.66f) + 3 / (1 + 1.96f)}},
       {}});
  // A blade turning about x -3 as far as 2: -5.6..-0.4 with the margin, whatever its box says.
  add({"ATurningBladeCoversItsWholeDisc",
       {Turning(Sweep::Disc, Box(5, 6, 19, 21), Vec3(-3, 0, 20), 2)},
       AtTheStart(),
       {{-6.5f, Sign::Zero},
        {-6.25f, Sign::Minus},
        {0.25f, Sign::Minus},
        {0.5f, Sign::Zero},
        {5.5f, Sign::Zero}},
       {},
       {}});
  // A block of half width 1 from x -1 out to 8.5: -1.6 onwards with the margin.
  add({"ASlidingBlockCoversItsWholeSlide",
       {Turning(Sweep::Slide, Box(0, 2, 19, 21), Vec3(-1, 0, 0), 1, 8.5f)},
       AtTheStart(),
       {{-2.5f, Sign::Zero}, {-2.25f, Sign::Minus}, {7, Sign::Minus}},
       {},
       -2.5f});
  // A bar of 4 hinged at x 2 swings out to -2.5: -3.1..3.1 with the margin.
  add({"ASwingingBarCoversItsHingeAndItsSwingToTheLeft",
       {Turning(Sweep::Swing, Box(1.6f, 2.4f, 19.6f, 20.4f), Vec3(2, 6, 20), 4)},
       AtTheStart(),
       {{-4, Sign::Zero}, {-3.75f, Sign::Minus}, {3.75f, Sign::Minus}, {4, Sign::Zero}},
       {},
       {}});
  add({"AFloorButtonIsTheWayPastItsGate",
       {Boxed(FootprintKind::Button, Box(3.8f, 6.2f, 29, 31)),
        Turning(Sweep::ButtonGate, Box(-7.5f, 0, 33.7f, 34.3f), Vec3(0), 0),
        Turning(Sweep::ButtonGate, Box(0, 7.5f, 33.7f, 34.3f), Vec3(0), 0)},
       [] {
         Runner runner = AtTheStart();
         runner.at.z = 15;
         return runner;
       }(),
       {{0, Sign::Zero},
        {3.75f, Sign::Zero},
        {4, Sign::Plus},
        {6, Sign::Plus},
        {6.25f, Sign::Zero}},
       {},
       4.0f});
  add({"AWallCountsAgainstTheLanesThatMeetIt",
       {Boxed(FootprintKind::Wall, Box(-3, 3, 19.6f, 20.4f))},
       AtTheStart(),
       {{-3.75f, Sign::Minus}, {-4, Sign::Zero}, {3.75f, Sign::Minus}, {4, Sign::Zero}},
       {{0, -9 / (1 + 1.88f)}},
       -4.0f});
  // -12 and 2.5 a unit of its length.
  add({"LavaWeighsMoreTheLongerThePool",
       {Boxed(FootprintKind::Lava, Box(-3, 3, 20, 30))},
       AtTheStart(),
       {{-4, Sign::Zero}, {4, Sign::Zero}},
       {{0, (-12 - 2.5f * 10) / (1 + 1.92f)}},
       -4.0f});
  add({"TheCarelessBotMindsNoWallNorLavaButStillDodges",
       {Boxed(FootprintKind::Wall, Box(-3, 3, 19.6f, 20.4f)),
        Boxed(FootprintKind::Lava, Box(-3, 3, 20, 30)),
        Standing(FootprintKind::Member, 0, 20, kTheirs),
        Boxed(FootprintKind::Obstacle, Box(4, 5, 19, 21))},
       careless,
       {{0, Sign::Plus}, {4.5f, Sign::Minus}},
       {},
       0.0f});
  // 6 a member of the gate's colour more than of ours beyond it, ten at most.
  add({"AGateWeighsTheMembersItLeadsTo",
       {Gate(-7.5f, -2, 20, 2), Gate(2, 7.5f, 20, -1)},
       AtTheStart(),
       {{-3, Sign::Plus}, {0, Sign::Zero}, {3, Sign::Minus}},
       {{-3, 12 / (1 + 1.89f)}, {3, -6 / (1 + 1.89f)}},
       -1.25f});
  add({"AGateCountsTenMembersAtMost",
       {Gate(-7.5f, -2, 20, 25)},
       AtTheStart(),
       {},
       {{-3, 60 / (1 + 1.89f)}},
       {}});
  add({"AGateOfTheRunnersColourIsWorthNothing",
       {Gate(-7.5f, 7.5f, 20, 5, true)},
       AtTheStart(),
       {{0, Sign::Zero}},
       {},
       {}});
  add({"DuringTheRainbowGatesAreWorthNothing",
       {Gate(-7.5f, 7.5f, 20, 5)},
       rainbow,
       {{0, Sign::Zero}},
       {},
       {}});
  // So near that a finger takes the runner at most 14 × 0.34 across before it has passed.
  add({"APieceOutOfTheFingersReachCountsForNoLane",
       {Standing(FootprintKind::Member, 7, 2)},
       AtTheStart(),
       {{7, Sign::Zero}},
       {},
       {}});
  return cases;
}

float ScoreAt(const LaneScores& scores, float x) {
  const auto lanes = scores.Lanes();
  for (size_t i = 0; i < lanes.size(); ++i)
    if (std::abs(lanes[i] - x) < 1e-4f) return scores.Scores()[i];
  ADD_FAILURE() << "no lane at x " << x;
  return 0;
}

class LaneScoresTest : public ::testing::TestWithParam<LaneCase> {};

TEST_P(LaneScoresTest, ScoresAndPicks) {
  const LaneCase& c = GetParam();
  // Scored after another track, so that anything left over from that would show.
  LaneScores scores;
  const std::vector<Sighting> before{Boxed(FootprintKind::Obstacle, Box(-9, 9, 5, 6)),
                                     Standing(FootprintKind::Member, 1, 8)};
  scores.Score(before, AtTheStart());
  scores.Score(c.ahead, c.runner);
  for (const auto& [x, sign] : c.signs) {
    const float score = ScoreAt(scores, x);
    switch (sign) {
      case Sign::Plus:
        EXPECT_GT(score, 0) << "lane " << x;
        break;
      case Sign::Minus:
        EXPECT_LT(score, 0) << "lane " << x;
        break;
      case Sign::Zero:
        EXPECT_EQ(score, 0) << "lane " << x;
        break;
    }
  }
  for (const auto& [x, expected] : c.scores)
    EXPECT_NEAR(ScoreAt(scores, x), expected, 1e-3f * std::abs(expected)) << "lane " << x;
  if (c.pick) {
    EXPECT_FLOAT_EQ(scores.Pick(c.runner.at.x, c.runner.at.x), *c.pick);
  }
}

INSTANTIATE_TEST_SUITE_P(Tracks, LaneScoresTest, ::testing::ValuesIn(Cases()),
                         [](const auto& p) { return p.param.name; });

TEST(LaneScoresTest, TheLanesSpanTheTrackAQuarterApart) {
  const LaneScores scores;
  const auto lanes = scores.Lanes();
  ASSERT_EQ(lanes.size(), 57u);
  EXPECT_FLOAT_EQ(lanes.front(), -7);
  EXPECT_FLOAT_EQ(lanes.back(), 7);
}

// A near obstacle on the left and a farther one on the right: the later one can still be dodged
// after it, so the bot takes the right.
TEST(LaneScoresTest, ALaneThatMeetsAnObstacleLaterBeatsOneThatMeetsItSoon) {
  LaneScores scores;
  const std::vector<Sighting> ahead{Boxed(FootprintKind::Obstacle, Box(-9, -0.5f, 9, 10)),
                                    Boxed(FootprintKind::Obstacle, Box(0.5f, 9, 19, 20))};
  scores.Score(ahead, AtTheStart());
  EXPECT_LT(ScoreAt(scores, -4), ScoreAt(scores, 4));
  EXPECT_LT(ScoreAt(scores, 4), 0);
  EXPECT_FLOAT_EQ(scores.Pick(0, 0), 1);
}

}  // namespace
}  // namespace thumparo
