/*
 * Checks the vector, colour and integer helpers at their limits, and the random source for its
 * ranges and for repeating itself from a seed. Each test calls the functions directly on fixed
 * values and shares no state with the others. Exact comparison is used where a result must land on
 * a value, a tolerance where rounding is expected.
 */
#include "platform/math/math.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/core/random.h"

namespace thumparo {
namespace {

TEST(MathTest, MoveTowardsNeverOvershoots) {
  EXPECT_EQ(MoveTowards({0, 0, 0}, {0, 0, 1}, 5.0f), Vec3(0, 0, 1));
  const Vec3 step = MoveTowards({0, 0, 0}, {0, 0, 10}, 2.5f);
  EXPECT_FLOAT_EQ(step.z, 2.5f);
}

TEST(MathTest, SlerpVectorsTurnsTheDirectionAndScalesTheLength) {
  // Halfway the length is 1.5, between 1 and 2, and the direction is at 45 degrees, so x equals z.
  // A straight blend would give (0.5, 0, 1) and fail both checks.
  const Vec3 halfway = SlerpVectors({1, 0, 0}, {0, 0, 2}, 0.5f);
  EXPECT_NEAR(glm::length(halfway), 1.5f, 1e-5f);
  EXPECT_NEAR(halfway.x, halfway.z, 1e-5f);
  const Vec3 end = SlerpVectors({1, 0, 0}, {0, 0, 2}, 1.0f);
  EXPECT_NEAR(end.z, 2.0f, 1e-5f);
}

TEST(MathTest, ColoursMatchOnlyWithinTheTolerance) {
  const Color pink{1.0f, 0.4f, 0.7f, 1.0f};
  EXPECT_TRUE(ColorsMatch(pink, pink));
  EXPECT_TRUE(ColorsMatch(pink, pink + Color(4e-6f, 0, 0, 0)));
  EXPECT_FALSE(ColorsMatch(pink, pink + Color(2e-5f, 0, 0, 0)));
}

TEST(MathTest, SaturatingAdditionStopsAtTheIntLimits) {
  constexpr int kTop = std::numeric_limits<int>::max();
  constexpr int kBottom = std::numeric_limits<int>::min();
  EXPECT_EQ(AddSaturating(40, 10), 50);
  // A plain int sum would overflow here, which is undefined behaviour in C++.
  EXPECT_EQ(AddSaturating(kTop - 5, 10), kTop);
  EXPECT_EQ(AddSaturating(kTop, 500), kTop);
  EXPECT_EQ(AddSaturating(kBottom + 1, -10), kBottom);
  EXPECT_EQ(AddSaturating(kTop, -1), kTop - 1);
}

TEST(RandomTest, RangesAndSeedsBehaveAsTheGameExpects) {
  Random random(42);
  for (int i = 0; i < 1000; ++i) {
    // The argument types pick the overload: the int range leaves out its upper bound, the float
    // one may reach it.
    const int n = random.Range(0, 4);
    EXPECT_GE(n, 0);
    EXPECT_LT(n, 4);
    const float f = random.Range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
    EXPECT_LE(glm::length(random.InsideUnitSphere()), 1.0f);
  }
  // An empty int range gives its lower bound.
  EXPECT_EQ(random.Range(3, 3), 3);
  Random a(7), b(7);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

}  // namespace
}  // namespace thumparo
