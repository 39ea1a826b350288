/*
 * Generates triangle meshes by appending vertices and index triples, keeping positions, normals
 * and uvs the same length so one index reads all three. Builders list corners without minding
 * which way round they turn; Named then has WindTowardsNormals order the triangles by their
 * normals, so normals must point outwards before it runs. Humanoid parts start as a capsule or
 * sphere at the chosen detail, are widened by MatchFullArea, then scaled and moved to their joint
 * by Transform.
 */
#include "frontend/scene/meshes.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace thumparo {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

uint32_t AddVertex(Mesh& mesh, const Vec3& position, const Vec3& normal, const Vec2& uv) {
  mesh.positions.push_back(position);
  mesh.normals.push_back(glm::normalize(normal));
  mesh.uvs.push_back(uv);
  return static_cast<uint32_t>(mesh.positions.size() - 1);
}

// Corners go in order around the quad, which is split along a-c; given crosswise, the two
// triangles would overlap.
void AddQuad(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

// A flat face with four corners in order around it.
void AddFace(Mesh& mesh, const std::array<Vec3, 4>& corners, const Vec3& normal) {
  // Each face gets four vertices of its own, even where faces touch, so its normal stays flat and
  // the edges sharp.
  const uint32_t a = AddVertex(mesh, corners[0], normal, {0, 0});
  const uint32_t b = AddVertex(mesh, corners[1], normal, {1, 0});
  const uint32_t c = AddVertex(mesh, corners[2], normal, {1, 1});
  const uint32_t d = AddVertex(mesh, corners[3], normal, {0, 1});
  AddQuad(mesh, a, b, c, d);
}

void AddTriangleFace(Mesh& mesh, const Vec3& p0, const Vec3& p1, const Vec3& p2,
                     const Vec3& normal) {
  const uint32_t a = AddVertex(mesh, p0, normal, {0, 0});
  const uint32_t b = AddVertex(mesh, p1, normal, {1, 0});
  const uint32_t c = AddVertex(mesh, p2, normal, {0, 1});
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// A disc cap of a y-axis shape at height y.
void AddCap(Mesh& mesh, float y, float radius, int segments, bool up) {
  const Vec3 normal(0, up ? 1 : -1, 0);
  const uint32_t centre = AddVertex(mesh, {0, y, 0}, normal, {0.5f, 0.5f});
  const uint32_t first = static_cast<uint32_t>(mesh.positions.size());
  // The rim's last vertex lies on its first, so the fan can use first + i + 1 without wrapping:
  // with 24 segments the last triangle takes rim vertices 23 and 24.
  for (int i = 0; i <= segments; ++i) {
    const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const float x = std::cos(angle), z = std::sin(angle);
    AddVertex(mesh, {x * radius, y, z * radius}, normal, {0.5f + 0.5f * x, 0.5f + 0.5f * z});
  }
  for (int i = 0; i < segments; ++i)
    mesh.indices.insert(mesh.indices.end(), {centre, first + i, first + i + 1});
}

void Transform(Mesh& mesh, const Vec3& scale, const Vec3& offset) {
  for (Vec3& p : mesh.positions) p = p * scale + offset;
  // Normals take the inverse scale to stay perpendicular: under a scale of (2, 1, 1) a normal
  // along (1, 1, 0) turns to (0.5, 1, 0). No component of the scale may be zero.
  const Vec3 inverse = 1.0f / scale;
  for (Vec3& n : mesh.normals) n = glm::normalize(n * inverse);
}

// Safe to repeat on a mesh already named, as the humanoid parts do: the name is replaced and the
// winding is found right.
Mesh Named(Mesh mesh, const char* name) {
  mesh.name = name;
  WindTowardsNormals(mesh);
  return mesh;
}

}  // namespace

void WindTowardsNormals(Mesh& mesh) {
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const uint32_t i0 = mesh.indices[t], i1 = mesh.indices[t + 1], i2 = mesh.indices[t + 2];
    const Vec3 facing = mesh.normals[i0] + mesh.normals[i1] + mesh.normals[i2];
    // For the plane's first triangle, edges (1, 0, 0) and (1, 0, 1) give (0, -1, 0), against its
    // +y normals, so it stays. A triangle without area gives zero and is also left alone.
    const Vec3 turn = glm::cross(mesh.positions[i1] - mesh.positions[i0],
                                 mesh.positions[i2] - mesh.positions[i0]);
    // In a left-handed frame a triangle seen counter-clockwise has its cross product pointing
    // away from the viewer.
    if (glm::dot(turn, facing) > 0) std::swap(mesh.indices[t + 1], mesh.indices[t + 2]);
  }
}

Mesh BuildBox() {
  Mesh mesh;
  const float h = 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    for (int sign = -1; sign <= 1; sign += 2) {
      Vec3 normal(0);
      normal[axis] = static_cast<float>(sign);
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      std::array<Vec3, 4> corners;
      // One circuit serves both signs, so it turns the wrong way on the positive side of an axis;
      // Named swaps those triangles.
      const float us[4] = {-h, h, h, -h}, vs[4] = {-h, -h, h, h};
      for (int i = 0; i < 4; ++i) {
        corners[i][axis] = h * static_cast<float>(sign);
        corners[i][u] = us[i];
        corners[i][v] = vs[i];
      }
      AddFace(mesh, corners, normal);
    }
  }
  return Named(std::move(mesh), "Box");
}

Mesh BuildSphere(int segments, int rings) {
  Mesh mesh;
  for (int r = 0; r <= rings; ++r) {
    const float polar = kPi * static_cast<float>(r) / static_cast<float>(rings);
    // The last column repeats the first in place but with u = 1; sharing vertices would squeeze
    // the whole texture backwards into the last strip.
    for (int s = 0; s <= segments; ++s) {
      const float azimuth = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const Vec3 n(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                   std::sin(polar) * std::sin(azimuth));
      AddVertex(mesh, n * 0.5f, n,
                {static_cast<float>(s) / static_cast<float>(segments),
                 1.0f - static_cast<float>(r) / static_cast<float>(rings)});
    }
  }
  const uint32_t row = static_cast<uint32_t>(segments + 1);
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const uint32_t a = r * row + s, b = a + 1, c = a + row + 1, d = a + row;
      // A pole's row sits on one point, so one triangle of each cell there has no area and is
      // skipped. The default detail leaves 24 * (2 * 16 - 2) = 720 triangles.
      if (r != 0) mesh.indices.insert(mesh.indices.end(), {a, b, c});
      if (r != rings - 1) mesh.indices.insert(mesh.indices.end(), {a, c, d});
    }
  return Named(std::move(mesh), "Sphere");
}

Mesh BuildCapsule(float radius, float height, int segments, int capRings) {
  Mesh mesh;
  // Half the straight side, 0.5 by default. A height under two radii gives 0, and the result is a
  // sphere taller than asked.
  const float half = std::max(0.0f, height * 0.5f - radius);
  // Rings from the top pole down: the top cap, then the bottom cap shifted down.
  const int ringCount = 2 * capRings + 2;
  for (int r = 0; r < ringCount; ++r) {
    const bool top = r <= capRings;
    // The equator is made twice, at +half and -half, and the band between forms the straight side.
    // With 6 cap rings, rows 6 and 7 both have k = 6 and row 13 has k = 12, the bottom pole.
    // capRings must be at least 1, since it divides below.
    const int k = top ? r : r - 1;
    const float polar = kPi * 0.5f * static_cast<float>(k) / static_cast<float>(capRings);
    const float y0 = top ? half : -half;
    for (int s = 0; s <= segments; ++s) {
      const float azimuth = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const Vec3 n(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                   std::sin(polar) * std::sin(azimuth));
      const Vec3 p = n * radius + Vec3(0, y0, 0);
      AddVertex(mesh, p, n,
                {static_cast<float>(s) / static_cast<float>(segments),
                 0.5f + p.y / std::max(height, 1e-6f)});
    }
  }
  const uint32_t row = static_cast<uint32_t>(segments + 1);
  for (int r = 0; r + 1 < ringCount; ++r)
    for (int s = 0; s < segments; ++s) {
      const uint32_t a = r * row + s, b = a + 1, c = a + row + 1, d = a + row;
      if (r != 0) mesh.indices.insert(mesh.indices.end(), {a, b, c});
      if (r != ringCount - 2) mesh.indices.insert(mesh.indices.end(), {a, c, d});
    }
  return Named(std::move(mesh), "Capsule");
}

Mesh BuildCylinder(int segments) {
  Mesh mesh;
  // One unit tall, as the level's props expect: a button's base 0.2 high spans 0..0.2.
  const float radius = 0.5f, half = 0.5f;
  const uint32_t first = static_cast<uint32_t>(mesh.positions.size());
  for (int s = 0; s <= segments; ++s) {
    const float u = static_cast<float>(s) / static_cast<float>(segments);
    const float angle = 2 * kPi * u;
    const Vec3 n(std::cos(angle), 0, std::sin(angle));
    AddVertex(mesh, n * radius + Vec3(0, -half, 0), n, {u, 0});
    AddVertex(mesh, n * radius + Vec3(0, half, 0), n, {u, 1});
  }
  for (int s = 0; s < segments; ++s) {
    // Bottom and top vertices alternate, so each column takes two indices and a, a + 2, a + 3, a +
    // 1 goes around the quad.
    const uint32_t a = first + 2 * s;
    AddQuad(mesh, a, a + 2, a + 3, a + 1);
  }
  // The caps add their own rim vertices with normals along y, which keeps the edge against the
  // side sharp.
  AddCap(mesh, half, radius, segments, true);
  AddCap(mesh, -half, radius, segments, false);
  return Named(std::move(mesh), "Cylinder");
}

Mesh BuildPlane() {
  Mesh mesh;
  AddFace(mesh,
          {Vec3(-0.5f, 0, -0.5f), Vec3(0.5f, 0, -0.5f), Vec3(0.5f, 0, 0.5f), Vec3(-0.5f, 0, 0.5f)},
          {0, 1, 0});
  return Named(std::move(mesh), "Plane");
}

Mesh BuildRamp() {
  Mesh mesh;
  const float h = 0.5f;
  const Vec3 backLow(-h, -h, -h), backLowR(h, -h, -h);
  const Vec3 frontLow(-h, -h, h), frontLowR(h, -h, h);
  const Vec3 frontHigh(-h, h, h), frontHighR(h, h, h);
  AddFace(mesh, {backLow, backLowR, frontLowR, frontLow}, {0, -1, 0});  // floor
  AddFace(mesh, {backLow, backLowR, frontHighR, frontHigh},
          glm::normalize(Vec3(0, 1, -1)));                                 // slope
  AddFace(mesh, {frontLow, frontLowR, frontHighR, frontHigh}, {0, 0, 1});  // front
  AddTriangleFace(mesh, backLow, frontLow, frontHigh, {-1, 0, 0});
  AddTriangleFace(mesh, backLowR, frontLowR, frontHighR, {1, 0, 0});
  return Named(std::move(mesh), "Ramp");
}

Mesh BuildBuiltIn(MeshKind kind) {
  switch (kind) {
    case MeshKind::Box:
      return BuildBox();
    case MeshKind::Sphere:
      return BuildSphere();
    case MeshKind::Capsule:
      return BuildCapsule();
    case MeshKind::Cylinder:
      return BuildCylinder();
    case MeshKind::Plane:
      return BuildPlane();
    case MeshKind::Ramp:
      return BuildRamp();
    case MeshKind::Custom:
      break;
  }
  return Mesh{"Custom", {}, {}, {}, {}};
}

namespace {

// The area of a regular polygon of `sides` in the unit circle.
float PolygonArea(int sides) {
  // The polygon is n triangles around the centre, each 0.5 * sin(2 pi / n) in area: 4 sides give
  // 2, 14 give about 3.04.
  const float n = static_cast<float>(sides);
  return 0.5f * n * std::sin(2 * kPi / n);
}

// Widens a coarser part to the cross-section of the full one: a polygon of fewer sides inside
// the same circle is thinner, and a far crowd would look starved.
void MatchFullArea(Mesh& mesh, int fullSegments, int segments, int fullRings, int rings) {
  // The root turns a ratio of areas into one of lengths: going from 14 segments to 4 widens by
  // sqrt(3.04 / 2), about 1.23.
  const float across = std::sqrt(PolygonArea(fullSegments) / PolygonArea(segments));
  // The outline through both poles has two sides per ring. Equal counts must skip the division,
  // because one ring means a polygon of 2 sides, whose area is zero.
  const float up =
      rings == fullRings ? 1.0f : std::sqrt(PolygonArea(2 * fullRings) / PolygonArea(2 * rings));
  Transform(mesh, {across, up, across}, {0, 0, 0});
}

}  // namespace

Mesh BuildHumanoidPart(HumanoidPart part, HumanoidDetail detail) {
  // Segments around (and rings in each end) by detail, widened to the full part's girth.
  if (detail == HumanoidDetail::Flat) detail = HumanoidDetail::Lowest;
  const auto pick = [detail](int full, int low, int lowest) {
    return detail == HumanoidDetail::Full ? full : detail == HumanoidDetail::Low ? low : lowest;
  };
  // `segments` holds the counts around for Full, Low and Lowest, in that order; Lowest gets one
  // ring per cap whatever the part.
  const auto capsule = [&](float radius, float height, Vec3 segments, int fullRings, int lowRings) {
    const int full = static_cast<int>(segments.x);
    const int around = pick(full, static_cast<int>(segments.y), static_cast<int>(segments.z));
    Mesh made = BuildCapsule(radius, height, around, pick(fullRings, lowRings, 1));
    // Passing equal ring counts leaves the height alone, so a coarse limb keeps its length and
    // only its girth is corrected.
    MatchFullArea(made, full, around, 1, 1);
    return made;
  };
  Mesh mesh;
  switch (part) {
    case HumanoidPart::Body:
      // A rounded torso from the hips up to the neck, a little wider than deep.
      // Low keeps round shoulders and hips: a body is what a small figure is seen by.
      mesh = capsule(0.5f, 2.0f, {14, 8, 4}, 4, 2);
      // The capsule's height of 2 becomes 0.74, from 0.04 below the hips to 0.70 above, so the
      // torso overlaps the neck joint at 0.62.
      Transform(mesh, {0.32f, 0.37f, 0.23f}, {0, 0.33f, 0});
      return Named(std::move(mesh), "HumanoidBody");
    case HumanoidPart::Head:
      mesh = BuildSphere(pick(14, 8, 4), pick(10, 4, 3));
      // This has to come before the move to the joint, or the upward factor would scale the offset
      // too.
      MatchFullArea(mesh, 14, pick(14, 8, 4), 10, pick(10, 4, 3));
      Transform(mesh, {0.42f, 0.42f, 0.42f}, {0, 0.22f, 0});
      return Named(std::move(mesh), "HumanoidHead");
    case HumanoidPart::LeftArm:
    case HumanoidPart::RightArm:
      // Hangs from the shoulder.
      mesh = capsule(0.1f, 0.66f, {12, 6, 3}, 4, 1);
      // The arm reaches from 0.04 above the shoulder to 0.62 below it, so its rounded top
      // surrounds the joint as it turns.
      Transform(mesh, {1, 1, 1}, {0, -0.29f, 0});
      return Named(std::move(mesh),
                   part == HumanoidPart::LeftArm ? "HumanoidLeftArm" : "HumanoidRightArm");
    case HumanoidPart::LeftLeg:
    case HumanoidPart::RightLeg:
      // Hangs from the hip down to the ground.
      mesh = capsule(0.135f, 0.9f, {12, 6, 3}, 4, 1);
      // The foot ends 0.45 + 0.41 = 0.86 below the joint, which is the hips' height in
      // HumanoidJoints; changing one without the other lifts or sinks the figure.
      Transform(mesh, {1, 1, 1}, {0, -0.41f, 0});
      return Named(std::move(mesh),
                   part == HumanoidPart::LeftLeg ? "HumanoidLeftLeg" : "HumanoidRightLeg");
  }
  return mesh;
}

}  // namespace thumparo
