// The flat outlines of the tiniest figures: each part looks from the eye as large as its round
// shape does, faces the eye, and lights like it.
#include "frontend/scene/flat_figures.h"

#include <gtest/gtest.h>

#include <vector>

#include "frontend/scene/humanoid_pose.h"
#include "frontend/scene/meshes.h"

namespace thumparo {
namespace {

struct ViewCase {
  const char* name;
  HumanoidPart part;
  Vec3 eye;         // the part stands at the origin
  Vec3 partAngles;  // Euler degrees turning the part about its joint
  Vec3 partScale;   // a build's girth or a figure's size
};

class FlatPart : public ::testing::TestWithParam<ViewCase> {
 protected:
  Mat4 World() const {
    const ViewCase& c = GetParam();
    return glm::mat4_cast(QuatFromEuler(c.partAngles)) * glm::scale(Mat4(1.0f), c.partScale);
  }

  // The outline's vertices and indices.
  void Write(std::vector<float>& vertices, std::vector<uint32_t>& indices) const {
    const PartOutline outline = HumanoidOutlines()[static_cast<int>(GetParam().part)];
    vertices.resize(SizeOf(outline).vertices * 8);
    indices.resize(SizeOf(outline).indices);
    WriteFlatPart(outline, World(), GetParam().eye, vertices.data(), indices.data(), 0);
  }

  // The extent of `points` across the eye's view: along its sideways and its upward axis. The
  // eye stands far enough for the view to be nearly parallel.
  Vec2 Extent(const std::vector<Vec3>& points) const {
    const Vec3 forward = glm::normalize(-GetParam().eye);
    const Vec3 helper = std::abs(forward.y) > 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    const Vec3 across = glm::normalize(glm::cross(helper, forward));
    const Vec3 up = glm::cross(forward, across);
    Vec2 low(1e9f), high(-1e9f);
    for (const Vec3& p : points) {
      const Vec2 seen(glm::dot(p, across), glm::dot(p, up));
      low = glm::min(low, seen);
      high = glm::max(high, seen);
    }
    return high - low;
  }
};

TEST_P(FlatPart, LooksAsLargeAsTheRoundPartAndFacesTheEye) {
  std::vector<float> vertices;
  std::vector<uint32_t> indices;
  Write(vertices, indices);
  std::vector<Vec3> flat;
  for (size_t v = 0; v < vertices.size(); v += 8) {
    flat.emplace_back(vertices[v], vertices[v + 1], vertices[v + 2]);
    const Vec3 normal(vertices[v + 3], vertices[v + 4], vertices[v + 5]);
    EXPECT_NEAR(glm::length(normal), 1.0f, 1e-4f);
    const Vec3 toEye = glm::normalize(GetParam().eye - flat.back());
    EXPECT_GT(glm::dot(normal, toEye), 0.4f) << "leans towards the rim, not away from the eye";
  }
  std::vector<Vec3> round;
  const Mesh part = BuildHumanoidPart(GetParam().part);
  for (const Vec3& p : part.positions) round.push_back(Vec3(World() * Vec4(p, 1)));
  const Vec2 flatSize = Extent(flat), roundSize = Extent(round);
  EXPECT_NEAR(flatSize.x, roundSize.x, 0.2f * roundSize.x + 0.01f);
  EXPECT_NEAR(flatSize.y, roundSize.y, 0.2f * roundSize.y + 0.01f);
  // Every triangle is seen from its front: counter-clockwise from the eye in this left-handed
  // world, so its turn points away from the eye.
  for (size_t t = 0; t < indices.size(); t += 3) {
    ASSERT_LT(indices[t + 2], flat.size());
    const Vec3 a = flat[indices[t]], b = flat[indices[t + 1]], c = flat[indices[t + 2]];
    const Vec3 turn = glm::cross(b - a, c - a);
    EXPECT_LT(glm::dot(turn, GetParam().eye - a), 0.0f) << "triangle " << t / 3;
    EXPECT_GT(glm::length(turn), 1e-6f) << "triangle " << t / 3;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Views, FlatPart,
    ::testing::Values(
        ViewCase{"BodyFromBehind", HumanoidPart::Body, {0, 0.3f, -50}, {0, 0, 0}, {1, 1, 1}},
        ViewCase{"BodyFromTheSide", HumanoidPart::Body, {50, 0.3f, 0}, {0, 0, 0}, {1, 1, 1}},
        ViewCase{"BodyFromAbove", HumanoidPart::Body, {0, 35, -35}, {0, 0, 0}, {1, 1, 1}},
        ViewCase{
            "StoutBodyOfABigFigure", HumanoidPart::Body, {0, 20, -45}, {0, 0, 0}, {2.6f, 2, 2.6f}},
        ViewCase{"Head", HumanoidPart::Head, {10, 20, -40}, {0, 0, 0}, {1, 1, 1}},
        ViewCase{"LegSwungForward", HumanoidPart::LeftLeg, {0, 10, -50}, {-40, 0, 0}, {1, 1, 1}},
        ViewCase{"ArmRaisedSideways", HumanoidPart::RightArm, {0, 0, -50}, {0, 0, 80}, {1, 1, 1}},
        ViewCase{"ArmSeenEndOn", HumanoidPart::LeftArm, {0, -50, 0}, {0, 0, 0}, {1, 1, 1}},
        ViewCase{
            "LegSeenEndOnFromAbove", HumanoidPart::RightLeg, {0, 50, 0}, {0, 0, 0}, {1, 1, 1}}),
    [](const auto& p) { return std::string(p.param.name); });

// A flat figure is the round one's triangles cut to a fraction, the head and body rounded.
TEST(FlatFigure, TakesAFractionOfTheLowestDetailsTriangles) {
  size_t flat = 0, lowest = 0;
  for (int i = 0; i < kHumanoidPartCount; ++i) {
    flat += SizeOf(HumanoidOutlines()[i]).indices / 3;
    lowest +=
        BuildHumanoidPart(static_cast<HumanoidPart>(i), HumanoidDetail::Lowest).indices.size() / 3;
  }
  EXPECT_LE(flat * 4, lowest);
  EXPECT_TRUE(HumanoidOutlines()[static_cast<int>(HumanoidPart::Head)].rounded);
  EXPECT_TRUE(HumanoidOutlines()[static_cast<int>(HumanoidPart::Body)].rounded);
}

}  // namespace
}  // namespace thumparo
