// A figure's reaction: a mood shows until its end and then the face is neutral; a bounce springs
// the figure about its feet, keeping its volume, and is at rest by the end of its swing.
#include "platform/render/figure_reaction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace thumparo {
namespace {

TEST(FigureReaction, AMoodShowsUntilItsEndAndAForeverOneStays) {
  FigureReaction reaction;
  EXPECT_EQ(reaction.MoodAt(0), FigureMood::Neutral) << "a figure starts neutral";
  reaction.Feel(FigureMood::Grin, 10, 0.6);
  EXPECT_EQ(reaction.MoodAt(10), FigureMood::Grin);
  EXPECT_EQ(reaction.MoodAt(10.59), FigureMood::Grin);
  EXPECT_EQ(reaction.MoodAt(10.6), FigureMood::Neutral);
  reaction.Feel(FigureMood::Wince, 10.3, 0.6);  // a new mood replaces the one showing
  EXPECT_EQ(reaction.MoodAt(10.5), FigureMood::Wince);
  EXPECT_EQ(reaction.MoodAt(11), FigureMood::Neutral);
  reaction.Feel(FigureMood::Dizzy, 20, std::numeric_limits<double>::infinity());
  EXPECT_EQ(reaction.MoodAt(1e9), FigureMood::Dizzy);
  reaction.Feel(FigureMood::Grin, 30, -1);  // no time at all shows nothing
  EXPECT_EQ(reaction.MoodAt(30), FigureMood::Neutral);
}

struct BounceCase {
  const char* name;
  float amount;
  float firstStretch;  // just after it starts
};

class FigureBounce : public ::testing::TestWithParam<BounceCase> {};

TEST_P(FigureBounce, SpringsKeepingItsVolumeAndComesToRest) {
  const BounceCase& c = GetParam();
  FigureReaction reaction;
  EXPECT_EQ(reaction.StretchAt(0), 0) << "never bounced";
  reaction.Bounce(5, c.amount);
  EXPECT_EQ(reaction.StretchAt(4.99), 0) << "nothing before it starts";
  EXPECT_NEAR(reaction.StretchAt(5), c.firstStretch, 1e-5f);
  float largest = 0;
  bool swungBack = false;
  for (double t = 5; t < 5 + kBounceSeconds; t += 0.01) {
    const float stretch = reaction.StretchAt(t);
    largest = std::max(largest, std::abs(stretch));
    swungBack = swungBack || stretch * c.firstStretch < 0;
    const Vec3 scale = StretchScale(stretch);
    EXPECT_NEAR(scale.x * scale.y * scale.z, 1.0f, 1e-4f) << "the volume holds at " << t;
    EXPECT_NEAR(scale.y, 1 + stretch, 1e-5f);
  }
  EXPECT_LE(largest, std::abs(c.firstStretch) + 1e-5f);
  EXPECT_TRUE(swungBack) << "a spring overshoots";
  EXPECT_EQ(reaction.StretchAt(5 + kBounceSeconds), 0) << "at rest";
  EXPECT_EQ(reaction.StretchAt(60), 0);
  EXPECT_EQ(StretchScale(0), Vec3(1)) << "at rest the figure is exactly itself";
}

INSTANTIATE_TEST_SUITE_P(Amounts, FigureBounce,
                         ::testing::Values(BounceCase{"Growth", 0.14f, 0.14f},
                                           BounceCase{"Landing", -0.16f, -0.16f},
                                           BounceCase{"ClampedAtHalf", 3.0f, 0.5f}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace thumparo
