// Shapes a mesh renderer draws: one of the built-in unit shapes, or a custom mesh asset built in
// code (triangles, counter-clockwise seen from the front). Built-in shapes are centred on the
// origin and one unit across (the plane lies in x-z facing up; the ramp rises along +z).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/math.h"

namespace thumparo {

enum class MeshKind { Box, Sphere, Capsule, Cylinder, Plane, Ramp, Custom };

struct Mesh {
  std::string name;
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;      // empty, or one per position
  std::vector<Vec2> uvs;          // empty, or one per position
  std::vector<uint32_t> indices;  // three per triangle

  // What is wrong with the mesh, in one line naming it; empty when it is sound.
  std::string Problem() const;
};

using MeshRef = std::shared_ptr<const Mesh>;

// Checks the mesh; a broken one throws std::invalid_argument with Problem()'s line.
MeshRef MakeMesh(Mesh mesh);

}  // namespace thumparo
