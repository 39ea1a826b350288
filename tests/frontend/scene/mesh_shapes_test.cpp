/*
 * Checks the built-in shapes and the humanoid's parts as plain geometry, with no drawing. Table
 * rows feed two parameterized tests, which build a mesh, measure it and compare it with the row's
 * figures. Winding is judged by SignedVolume, which needs a closed mesh, and for the shapes also
 * triangle by triangle against the normals, which works on open ones too. A last test gives
 * WindTowardsNormals a single triangle turned the wrong way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "frontend/scene/meshes.h"

namespace thumparo {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Signed volume of a closed mesh; negative when every triangle winds counter-clockwise seen from
// outside in the left-handed world.
float SignedVolume(const Mesh& mesh) {
  // Sums the signed tetrahedra between the origin and each triangle. On a closed mesh the parts
  // outside the surface cancel, so the origin may lie anywhere; on an open one the sum depends on
  // it.
  double volume = 0;
  for (size_t t = 0; t < mesh.indices.size(); t += 3) {
    const Vec3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
               c = mesh.positions[mesh.indices[t + 2]];
    volume += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return static_cast<float>(volume);
}

struct ShapeCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table must not capture.
  Mesh (*build)();
  // Exact counts, so a change in tessellation must change the row too. The sphere's 24 by 16 grid
  // has 25 * 17 vertices and 2 * 16 - 2 = 30 triangles per column, as the quads at the poles
  // shrink to one triangle.
  size_t vertices;
  size_t indices;
  Vec3 extent;   // size of the bounding box
  float volume;  // 0 for an open shape
};

// Tessellated curves fall a little short of the true volume.
const ShapeCase kShapes[] = {
    {"Box", [] { return BuildBox(); }, 24, 36, {1, 1, 1}, 1.0f},
    {"Sphere", [] { return BuildSphere(24, 16); }, 25 * 17, 30 * 24 * 3, {1, 1, 1}, kPi / 6},
    {"Capsule",
     [] { return BuildCapsule(0.5f, 2, 20, 6); },
     21 * 14,
     (2 * 13 - 2) * 20 * 3,
     {1, 2, 1},
     kPi * 0.25f + kPi / 6},
    {"Cylinder",
     [] { return BuildCylinder(24); },
     50 + 2 * 26,
     24 * 6 + 2 * 24 * 3,
     {1, 1, 1},
     kPi * 0.25f},
    {"Plane", [] { return BuildPlane(); }, 4, 6, {1, 0, 1}, 0},
    {"Ramp", [] { return BuildRamp(); }, 18, 24, {1, 1, 1}, 0.5f},
};

class BuiltInShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(BuiltInShape, HasItsCountsSizeAndOutwardWinding) {
  const ShapeCase& shape = GetParam();
  const Mesh mesh = shape.build();
  EXPECT_EQ(mesh.Problem(), "");
  EXPECT_EQ(mesh.positions.size(), shape.vertices);
  EXPECT_EQ(mesh.indices.size(), shape.indices);
  // Fatal, because the winding loop below looks up normals with the position indices.
  ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
  ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());

  // Starts as an inside-out box, so the first vertex sets both corners.
  Vec3 low(1e9f), high(-1e9f);
  for (const Vec3& p : mesh.positions) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(high[axis] - low[axis], shape.extent[axis], 1e-4f) << "axis " << axis;
    EXPECT_NEAR(high[axis] + low[axis], 0.0f, 1e-4f) << "centred on axis " << axis;
  }
  for (const Vec3& n : mesh.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);

  if (shape.volume > 0) {
    EXPECT_LT(SignedVolume(mesh), 0.0f) << "faces wound inside out";
    EXPECT_NEAR(-SignedVolume(mesh), shape.volume, shape.volume * 0.03f);
  }
  // Every triangle faces the way its normals say.
  for (size_t t = 0; t < mesh.indices.size(); t += 3) {
    const uint32_t i0 = mesh.indices[t], i1 = mesh.indices[t + 1], i2 = mesh.indices[t + 2];
    // Outward faces give a cross product pointing inwards here, hence the dot product with the
    // normals must not be positive. For the open plane this is the only winding check.
    const Vec3 turn = glm::cross(mesh.positions[i1] - mesh.positions[i0],
                                 mesh.positions[i2] - mesh.positions[i0]);
    if (glm::length(turn) < 1e-9f) continue;  // a sliver at a pole
    EXPECT_LE(glm::dot(turn, mesh.normals[i0] + mesh.normals[i1] + mesh.normals[i2]), 0.0f)
        << "triangle " << t / 3;
  }
}

INSTANTIATE_TEST_SUITE_P(Meshes, BuiltInShape, ::testing::ValuesIn(kShapes),
                         [](const auto& shape) { return std::string(shape.param.name); });

struct DetailCase {
  const char* name;
  HumanoidDetail detail;
  size_t minTriangles;  // over the six parts
  size_t maxTriangles;
};

class HumanoidParts : public ::testing::TestWithParam<DetailCase> {};

// Every detail is the same figure: closed, outward facing, feet on the ground, as tall and as
// stout (each part within a quarter of the full one's volume; pointed ends take the rest); the
// lower ones in a fraction of the triangles.
TEST_P(HumanoidParts, AreClosedOutwardFacingAndMakeAFigureOfItsHeight) {
  float top = -1e9f, bottom = 1e9f;
  size_t triangles = 0;
  const HumanoidJoints& j = kHumanoidJoints;
  // Indexed by the same number that is cast to HumanoidPart, so the order must follow that enum
  // and there must be an entry for each part.
  const Vec3 joints[] = {j.hips,
                         j.hips + j.neck,
                         j.hips + j.leftShoulder,
                         j.hips + j.rightShoulder,
                         j.hips + j.leftHip,
                         j.hips + j.rightHip};
  for (int i = 0; i < kHumanoidPartCount; ++i) {
    const Mesh mesh = BuildHumanoidPart(static_cast<HumanoidPart>(i), GetParam().detail);
    EXPECT_EQ(mesh.Problem(), "") << i;
    EXPECT_LT(SignedVolume(mesh), 0.0f) << mesh.name;
    // Built without a detail argument, this is the reference volume that the tested detail is held
    // to.
    const float full = -SignedVolume(BuildHumanoidPart(static_cast<HumanoidPart>(i)));
    EXPECT_NEAR(-SignedVolume(mesh), full, 0.25f * full) << mesh.name;
    for (const Vec3& n : mesh.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f) << mesh.name;
    for (const Vec3& p : mesh.positions) {
      // Part vertices are relative to their joint, so the joint's height places them in the
      // standing figure.
      top = std::max(top, p.y + joints[i].y);
      bottom = std::min(bottom, p.y + joints[i].y);
    }
    triangles += mesh.indices.size() / 3;
  }
  EXPECT_NEAR(bottom, 0.0f, 0.02f) << "feet on the ground";
  EXPECT_NEAR(top, kHumanoidHeight, 0.05f);
  EXPECT_GE(triangles, GetParam().minTriangles);
  EXPECT_LE(triangles, GetParam().maxTriangles);
}

INSTANTIATE_TEST_SUITE_P(Details, HumanoidParts,
                         ::testing::Values(DetailCase{"Full", HumanoidDetail::Full, 1150, 1300},
                                           DetailCase{"Low", HumanoidDetail::Low, 180, 240},
                                           DetailCase{"Lowest", HumanoidDetail::Lowest, 50, 100}),
                         [](const auto& p) { return std::string(p.param.name); });

// For 0, 2, 1 the edges' cross product is (0, 0, -1), along the normals, so two indices must swap;
// for 0, 1, 2 it is (0, 0, 1), against them, and the second call must change nothing.
TEST(WindTowardsNormals, TurnsATriangleWoundTheWrongWay) {
  Mesh mesh{"Tri",
            {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
            {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}},
            {},
            {0, 2, 1}};
  WindTowardsNormals(mesh);
  EXPECT_EQ(mesh.indices, (std::vector<uint32_t>{0, 1, 2}));  // seen from -z: counter-clockwise
  WindTowardsNormals(mesh);
  EXPECT_EQ(mesh.indices, (std::vector<uint32_t>{0, 1, 2}));
}

}  // namespace
}  // namespace thumparo
