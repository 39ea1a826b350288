// How a humanoid figure is built and dressed: its proportions and the accessories it wears. The
// game sets it on a SkinnedRenderer; the front end draws the figure's parts with the proportions
// and each accessory with the part it is attached to, so a hat turns with the head and a
// wristband swings with the arm. Accessories keep their own colours; the figure's material
// colours only the body.
//
// Part spaces: each part's joint is its origin (the body's at the hips, the head's at the neck,
// an arm's at its shoulder, a leg's at its hip), x to the figure's left-to-right, y up, z the way
// it faces, in the units of the unscaled figure, which stands 1.9 tall. A part's proportions
// scale what is attached to it.
#pragma once

#include <vector>

#include "platform/math/math.h"
#include "platform/render/mesh.h"

namespace thumparo {

enum class FigurePart { Body, Head, LeftArm, RightArm, LeftLeg, RightLeg };

// Factors on the plain figure: 1 everywhere is the plain figure.
struct FigureBuild {
  float stature = 1;  // the whole figure, evenly
  float girth = 1;    // the body's width and depth; the shoulders and hips move out with it
  float head = 1;     // the head, evenly
  float limbs = 1;    // the thickness of arms and legs
};

struct FigureAccessory {
  FigurePart part = FigurePart::Head;
  MeshKind mesh = MeshKind::Box;  // a built-in shape
  Vec3 position{0, 0, 0};         // the shape's centre in the part's space
  Vec3 size{0.1f, 0.1f, 0.1f};
  Vec3 eulerAngles{0, 0, 0};  // degrees
  Color color{1, 1, 1, 1};
};

struct FigureLook {
  FigureBuild build;
  std::vector<FigureAccessory> accessories;
};

}  // namespace thumparo
