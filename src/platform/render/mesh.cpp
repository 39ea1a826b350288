/*
 * Checks custom mesh data before it is shared: Problem reports the first fault it meets, and
 * MakeMesh throws that text or moves the mesh into a const shared object.
 */
#include "platform/render/mesh.h"

#include <stdexcept>

namespace thumparo {

std::string Mesh::Problem() const {
  const std::string what = "mesh \"" + name + "\": ";
  if (!normals.empty() && normals.size() != positions.size())
    return what + std::to_string(normals.size()) + " normals for " +
           std::to_string(positions.size()) + " positions";
  if (!uvs.empty() && uvs.size() != positions.size())
    return what + std::to_string(uvs.size()) + " texture coordinates for " +
           std::to_string(positions.size()) + " positions";
  if (indices.size() % 3 != 0)
    return what + std::to_string(indices.size()) + " indices is not a whole number of triangles";
  // Indices count from 0, so with 4 positions the highest one allowed is 3.
  for (size_t i = 0; i < indices.size(); ++i)
    if (indices[i] >= positions.size())
      return what + "index " + std::to_string(i) + " is " + std::to_string(indices[i]) +
             ", past the " + std::to_string(positions.size()) + " positions";
  return {};
}

MeshRef MakeMesh(Mesh mesh) {
  if (std::string problem = mesh.Problem(); !problem.empty()) throw std::invalid_argument(problem);
  // Const, so the checked arrays cannot be altered through the returned pointer.
  return std::make_shared<const Mesh>(std::move(mesh));
}

}  // namespace thumparo
