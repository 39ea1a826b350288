// Bullet shapes built from colliders' engine-side shapes at their current scale.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <LinearMath/btConvexHullComputer.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/physics/mesh_collider.h"
#include "platform/physics/world_state.h"

namespace thumparo::physics_detail {

namespace {

// A hull is shrunk by this much and given it back as margin: flat faces stay where the vertices
// put them, only the edges round off.
constexpr float kHullMargin = 0.01f;

// Notes the first problem of a build; the rest follow from it or are lesser.
void Note(std::string& problem, std::string text) {
  if (problem.empty()) problem = std::move(text);
}

// Makes one field usable as a length, so that neither NaN, infinity nor a negative number reaches
// a Bullet shape. Zero passes without a message.
float Dimension(const char* name, float value, std::string& problem) {
  if (!std::isfinite(value)) {
    Note(problem, std::string(name) + " is not a finite number; 0 is used");
    return 0;
  }
  if (value < 0) {
    Note(problem, std::string(name) + " is negative; its absolute value is used");
    return -value;
  }
  return value;
}

// All three components report under the one name, so the message does not say which axis was
// wrong.
Vec3 Dimensions(const char* name, const Vec3& value, std::string& problem) {
  return Vec3(Dimension(name, value.x, problem), Dimension(name, value.y, problem),
              Dimension(name, value.z, problem));
}

std::unique_ptr<btCollisionShape> CapsuleShape(const ColliderShape& given, const Vec3& scale,
                                               std::string& problem) {
  int axis = given.axis;
  if (axis < 0 || axis > 2) {
    Note(problem, "axis " + std::to_string(axis) + " is not 0, 1 or 2; the y axis is used");
    axis = 1;
  }
  // The two axes across the capsule: for axis 1 these are z and x. The larger scale wins, since a
  // capsule's cross-section must stay round.
  const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  const float radius = Dimension("radius", given.radius, problem) * across;
  const float height = Dimension("height", given.height, problem) * scale[axis];
  // With radius 0.5, height 2, axis 1 and scale (1, 3, 2), the radius becomes 1, the full height 6
  // and the part between the caps 4. A height below two radii gives 0 here, which leaves a sphere.
  const float between = std::max(0.0f, height - 2 * radius);  // Bullet's height leaves out the caps
  switch (axis) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(radius, between);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(radius, between);
    default:
      return std::make_unique<btCapsuleShape>(radius, between);
  }
}

// Takes x, y, z triples that are already scaled, and falls back to the raw points when no shrunken
// hull can be made.
std::unique_ptr<btCollisionShape> HullShape(const std::vector<float>& points) {
  const int count = static_cast<int>(points.size() / 3);
  btConvexHullComputer computer;
  // The last argument caps the shrink at a quarter of the distance from the centre to the nearest
  // face, so thin hulls survive: at 0.02 the shrink is 0.005, not 0.01. The result is the shrink
  // really applied, negative on failure.
  const btScalar shrink =
      computer.compute(points.data(), 3 * sizeof(float), count, kHullMargin, 0.25f);
  auto hull = std::make_unique<btConvexHullShape>();
  if (shrink >= 0 && computer.vertices.size() > 0) {
    // Passing false puts off the bounding box update, which recalcLocalAabb does once after the
    // last point.
    for (int i = 0; i < computer.vertices.size(); ++i) hull->addPoint(computer.vertices[i], false);
    // The margin must be the applied shrink rather than kHullMargin, or a thin hull would come out
    // thicker than its vertices.
    hull->setMargin(shrink);
  } else {
    for (int i = 0; i < count; ++i)
      hull->addPoint(btVector3(points[3 * i], points[3 * i + 1], points[3 * i + 2]), false);
    // These points were not shrunk, so a margin would push the faces outwards.
    hull->setMargin(0);
  }
  hull->recalcLocalAabb();
  return hull;
}

}  // namespace

// Rebuilds the slot's shape from shapeSeen and scaleSeen and returns whether there is one. Faults
// that can be repaired still give a shape; a mesh that cannot be used leaves it null. With
// convexOnly set, a triangle mesh is replaced by its hull.
bool WorldState::BuildShape(ColliderSlot& slot, bool convexOnly) {
  // The order matters: a triangle mesh shape points to meshInterface, which in turn points into
  // the vertex and index arrays, so each user goes before what it uses.
  slot.shape.reset();
  slot.meshInterface.reset();
  slot.vertexData.clear();
  slot.indexData.clear();
  const ColliderShape& given = slot.shapeSeen;
  const Vec3& scale = slot.scaleSeen;
  std::string problem;

  switch (given.kind) {
    case ColliderShape::Kind::Box:
      // Bullet takes half extents: size (2, 1, 4) at scale (1, 2, 1) gives (1, 1, 2).
      slot.shape = std::make_unique<btBoxShape>(
          ToBullet(Dimensions("size", given.size, problem) * scale * 0.5f));
      break;
    case ColliderShape::Kind::Sphere:
      // A sphere cannot stretch, so the largest scale applies to the whole radius: 0.5 at scale
      // (1, 3, 2) gives 1.5.
      slot.shape = std::make_unique<btSphereShape>(Dimension("radius", given.radius, problem) *
                                                   std::max({scale.x, scale.y, scale.z}));
      break;
    case ColliderShape::Kind::Capsule:
      slot.shape = CapsuleShape(given, scale, problem);
      break;
    case ColliderShape::Kind::Mesh: {
      const MeshColliderData* mesh = given.mesh;
      if (!mesh || mesh->vertices.empty()) {
        Note(problem, "has no mesh; it stays out of the physics world");
        break;
      }
      const bool finite = std::all_of(mesh->vertices.begin(), mesh->vertices.end(), [](Vec3 v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
      });
      // One bad vertex rejects the whole mesh, even if no triangle uses it.
      if (!finite) {
        Note(problem, "a vertex is not a finite number; it stays out of the physics world");
        break;
      }
      const size_t vertexCount = mesh->vertices.size();
      slot.vertexData.reserve(vertexCount * 3);
      for (const Vec3& vertex : mesh->vertices) {
        // The scale is baked into the vertices, so a new scale takes a rebuild to show.
        const Vec3 scaled = vertex * scale;
        slot.vertexData.insert(slot.vertexData.end(), {scaled.x, scaled.y, scaled.z});
      }
      if (given.convex || convexOnly) {
        if (!given.convex)
          Note(problem, "a triangle mesh cannot move under physics; its convex hull is used");
        slot.shape = HullShape(slot.vertexData);
        break;
      }
      if (mesh->indices.size() % 3 != 0)
        Note(problem, std::to_string(mesh->indices.size()) +
                          " indices do not make whole triangles; the last ones are dropped");
      // Comparing i + 2 with the size leaves out an incomplete triangle: 8 indices give two
      // triangles and the last two indices go unused.
      for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
        const uint32_t* corners = &mesh->indices[i];
        // Checked here because Bullet reads vertices by these indices without testing them. Only
        // the offending triangle is lost.
        if (corners[0] >= vertexCount || corners[1] >= vertexCount || corners[2] >= vertexCount) {
          Note(problem, "triangle " + std::to_string(i / 3) + " has an index past the " +
                            std::to_string(vertexCount) + " vertices; it is dropped");
          continue;
        }
        for (int k = 0; k < 3; ++k) slot.indexData.push_back(static_cast<int>(corners[k]));
      }
      if (slot.indexData.empty()) {
        Note(problem, "has no triangles; it stays out of the physics world");
        break;
      }
      // Bullet keeps pointers into these two vectors instead of copying them, so they must be
      // complete by now and must not be resized while the shape lives.
      auto triangles = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(slot.indexData.size() / 3), slot.indexData.data(),
          static_cast<int>(3 * sizeof(int)), static_cast<int>(vertexCount), slot.vertexData.data(),
          static_cast<int>(3 * sizeof(float)));
      slot.shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
      // The shape holds only a raw pointer to the interface, so the slot has to own it. Moving the
      // unique_ptr leaves the address unchanged.
      slot.meshInterface = std::move(triangles);
      break;
    }
  }

  // Told once, not again at every rebuild while the collider keeps the same fault.
  if (problem != slot.lastError && !problem.empty()) ReportError(*slot.collider, problem);
  // Stored even when empty, so a fault that was cured and then returns is reported again.
  slot.lastError = problem;
  return slot.shape != nullptr;
}

bool WorldState::ContainsPoint(const ColliderSlot& slot, const btVector3& point) const {
  if (!slot.shape || !slot.shape->isConvex()) return false;  // a triangle mesh holds nothing
  btTransform pose;
  // The pose comes from the collider's own collision object if it has one, otherwise from the
  // rigid body it is part of. With neither, the point counts as outside.
  if (slot.object) {
    pose = slot.object->getWorldTransform();
  } else if (slot.body && slot.body->rigid && slot.childIndex >= 0) {
    pose = slot.body->rigid->getWorldTransform();
    // A compound child's transform is relative to the body, so the body's pose goes on the left.
    if (slot.body->compound) pose = pose * slot.body->compound->getChildTransform(slot.childIndex);
  } else {
    return false;
  }
  btGjkEpaSolver2::sResults results;
  // The point is tested as a sphere of radius 0. The distance is negative only inside, so a point
  // exactly on the surface is not contained. The cast relies on the isConvex test above.
  return btGjkEpaSolver2::SignedDistance(
             point, 0, static_cast<const btConvexShape*>(slot.shape.get()), pose, results) < 0;
}

}  // namespace thumparo::physics_detail
