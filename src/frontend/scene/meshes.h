// The shapes the renderer draws, generated in code: the built-in unit shapes of MeshKind and the
// parts of the humanoid figure. Every triangle winds counter-clockwise seen from the side its
// normals face, in the world's left-handed frame (so back faces can be culled), and every normal
// has unit length.
//
// Built-in shapes are centred on the origin and one unit across: the box a unit cube, the sphere
// one unit in diameter, the cylinder one unit tall, the capsule 2 units tall along y (like its
// collider), the plane 1 x 1 in x-z facing +y, the ramp a unit wedge rising along +z.
#pragma once

#include <array>

#include "platform/math/math.h"
#include "platform/render/mesh.h"

namespace thumparo {

Mesh BuildBox();
Mesh BuildSphere(int segments = 24, int rings = 16);
Mesh BuildCapsule(float radius = 0.5f, float height = 2.0f, int segments = 20, int capRings = 6);
Mesh BuildCylinder(int segments = 24);
Mesh BuildPlane();
Mesh BuildRamp();
// The built-in shape of `kind`; Custom gives an empty mesh.
Mesh BuildBuiltIn(MeshKind kind);

// The humanoid figure: a body (hips to neck), a head and four limbs, each a mesh around its own
// joint so a pose only turns it. The figure stands on the origin, facing +z, kHumanoidHeight
// tall. The lower details keep the shapes (as stout) in a sixth and a fifteenth of the triangles,
// for figures small and very small on the screen; the flat detail, for the tiniest, draws each part
// as an outline turned to the eye (flat_figures.h), and its meshes are the lowest ones.
enum class HumanoidPart { Body, Head, LeftArm, RightArm, LeftLeg, RightLeg };
inline constexpr int kHumanoidPartCount = 6;
enum class HumanoidDetail { Full, Low, Lowest, Flat };
inline constexpr float kHumanoidHeight = 1.9f;

struct HumanoidJoints {
  Vec3 hips{0, 0.86f, 0};               // the body's joint, from the feet
  Vec3 neck{0, 0.62f, 0};               // from the hips, turns with the body
  Vec3 leftShoulder{-0.36f, 0.56f, 0};  // from the hips, turns with the body
  Vec3 rightShoulder{0.36f, 0.56f, 0};
  Vec3 leftHip{-0.15f, 0.0f, 0};  // from the hips, not turned by the body
  Vec3 rightHip{0.15f, 0.0f, 0};
};
inline constexpr HumanoidJoints kHumanoidJoints{};

Mesh BuildHumanoidPart(HumanoidPart part, HumanoidDetail detail = HumanoidDetail::Full);

// Rewinds triangles so each is counter-clockwise seen from the side its vertex normals face.
void WindTowardsNormals(Mesh& mesh);

}  // namespace thumparo
