// How the humanoid figure stands in each of the animator's poses, as joint turns that blend.
// Pure functions of the pose and its time, so the same animator state always draws the same
// figure.
#pragma once

#include <array>

#include "frontend/scene/meshes.h"
#include "platform/math/math.h"
#include "platform/render/animator_controller.h"
#include "platform/render/figure_look.h"
#include "platform/render/figure_reaction.h"

namespace thumparo {

class Animator;

// Euler angles in degrees per part (z, then x, then y, as everywhere in the world). A negative
// x turn swings a limb forward; the body's turn tips the whole upper figure. `rootOffset` moves
// the figure (a bob, a hop, lying on the ground) and `rootAngles` turns it about its feet.
// `stretch` springs it about its feet, tall for positive, squat for negative, keeping its volume
// (StretchScale).
struct HumanoidPose {
  std::array<Vec3, kHumanoidPartCount> angles{};
  Vec3 rootOffset{0, 0, 0};
  Vec3 rootAngles{0, 0, 0};
  float stretch = 0;

  Vec3& operator[](HumanoidPart part) { return angles[static_cast<int>(part)]; }
  const Vec3& operator[](HumanoidPart part) const { return angles[static_cast<int>(part)]; }
};

// The figure `time` seconds into `pose`; `length` is one play (one stride for the run cycle).
HumanoidPose PoseAt(Pose pose, float time, float length);

// `weight` 0 gives `from`, 1 gives `to`; outside that it is clamped.
HumanoidPose BlendPoses(const HumanoidPose& from, const HumanoidPose& to, float weight);

// What the animator shows now: its previous pose blending into the current one. Without an
// animator the figure idles at `time`. `idlePhase` (0..1) puts an idling figure that far into its
// cycle, and a little faster or slower, so a crowd idles out of step.
HumanoidPose PoseOf(const Animator* animator, float time, float idlePhase = 0);

// A phase for a figure first seen standing at `place`: neighbours get phases far apart.
float IdlePhase(const Vec3& place);

// Where each part sits in the figure's own space, from the feet, for this pose.
std::array<Mat4, kHumanoidPartCount> PartMatrices(const HumanoidPose& pose);
// The same for a figure of other proportions: each part's matrix carries the part's own scale
// (the body's girth, the head, the limbs' thickness), so what is attached to a part scales with
// it; the stature scales the whole figure from its feet.
std::array<Mat4, kHumanoidPartCount> PartMatrices(const HumanoidPose& pose,
                                                  const FigureBuild& build);

// The patch of ground the figure covers, in its own space (x across, y along its facing): a
// standing or running figure stands on its feet (centre at the origin, length 0); one lying on
// the ground covers the stretch from its feet to the top of its head.
struct Footprint {
  Vec2 centre{0, 0};
  Vec2 along{0, 1};  // unit direction of the length
  float length = 0;
};
// `parts` are PartMatrices(pose).
Footprint FootprintOf(const HumanoidPose& pose, const std::array<Mat4, kHumanoidPartCount>& parts);

}  // namespace thumparo
