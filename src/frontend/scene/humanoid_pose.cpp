/*
 * Turns what an animator shows into placed body parts and the ground they cover. PoseOf picks one
 * or two poses and their times, PoseAt makes joint angles from closed formulas, BlendPoses mixes
 * the two, and PartMatrices chains the angles from the feet through hips and body to the head and
 * limbs. FootprintOf comes last, since it reads the finished head matrix and needs the pose that
 * made it.
 */
#include "frontend/scene/humanoid_pose.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/ext/matrix_transform.hpp>
#include <numbers>

#include "platform/render/animator.h"

namespace thumparo {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
using P = HumanoidPart;

float Cycle(float time, float length) {
  const float t = time / std::max(length, 1e-3f);
  return t - std::floor(t);
}

// Rises to 1 at `peak` of a blow and settles back by its end.
float Strike(float f, float peak) {
  // Holds a finished blow at 0, so the figure rests in the pose it struck from. `peak` must lie
  // below 1, as the settling divides by 1 - peak.
  f = std::clamp(f, 0.0f, 1.0f);
  if (f < peak) return std::sin(0.5f * std::numbers::pi_v<float> * f / peak);
  return 0.5f + 0.5f * std::cos(std::numbers::pi_v<float> * (f - peak) / (1 - peak));
}

float Ease(float f) {
  // The clamp matters: a fall passes in f / 0.7, up to about 1.43, where the bare cubic would drop
  // back to about 0.29 and lift the figure again.
  f = std::clamp(f, 0.0f, 1.0f);
  return f * f * (3 - 2 * f);
}

HumanoidPose Relaxed() {
  HumanoidPose pose;
  pose[P::LeftArm] = {0, 0, -7};
  pose[P::RightArm] = {0, 0, 7};
  return pose;
}

HumanoidPose Guard(float time) {
  HumanoidPose pose;
  const float sway = std::sin(time * kTwoPi * 1.2f);
  pose[P::Body] = {8, 0, 0};
  pose[P::LeftArm] = {-75, 0, -18};
  pose[P::RightArm] = {-75, 0, 18};
  pose[P::LeftLeg] = {-10, 0, -8};
  pose[P::RightLeg] = {10, 0, 8};
  pose.rootOffset = {0, -0.05f + 0.015f * sway, 0};
  return pose;
}

}  // namespace

HumanoidPose PoseAt(Pose pose, float time, float length) {
  // Serves the poses that play once and holds at 1 after their end: 1.5 seconds into a 1-second
  // punch the figure is back on guard, while a fall stays down. Cycling poses use the raw time.
  const float f = std::clamp(time / std::max(length, 1e-3f), 0.0f, 1.0f);
  switch (pose) {
    case Pose::Idle: {
      // Waiting on the spot: a bounce on the knees twice a cycle, a sway from side to side with
      // the arms swinging along, the head looking about.
      HumanoidPose p = Relaxed();
      const float angle = Cycle(time, length) * kTwoPi;
      const float sway = std::sin(angle);
      const float bounce = 0.5f - 0.5f * std::cos(2 * angle);
      p.rootOffset.y = 0.035f * bounce;
      p[P::Body] = {2 + 3 * bounce, 0, 4 * sway};
      // The head hangs on the body, so it takes back the body's bob (-3 against 3) and most of its
      // sway (-3 against 4) and stays nearly level.
      p[P::Head] = {-3 * bounce, 14 * std::sin(angle + 1.2f), -3 * sway};
      p[P::LeftArm] += Vec3(-10 * sway, 0, -5 * bounce);
      p[P::RightArm] += Vec3(10 * sway, 0, 5 * bounce);
      return p;
    }
    case Pose::Run: {
      HumanoidPose p;
      const float s = std::sin(Cycle(time, length) * kTwoPi);
      p[P::Body] = {12, 0, 0};
      p[P::LeftLeg] = {-45 * s, 0, 0};
      p[P::RightLeg] = {45 * s, 0, 0};
      p[P::LeftArm] = {40 * s, 0, -10};
      p[P::RightArm] = {-40 * s, 0, 10};
      p.rootOffset.y = 0.07f * std::abs(s);
      return p;
    }
    case Pose::FightStance:
      return Guard(time);
    case Pose::PunchLeft:
    case Pose::PunchRight: {
      HumanoidPose p = Guard(time);
      const float k = Strike(f, 0.35f);
      const bool left = pose == Pose::PunchLeft;
      const P arm = left ? P::LeftArm : P::RightArm;
      p[arm] = glm::mix(p[arm], Vec3(-95, 0, left ? 6 : -6), k);
      p[P::Body].y = (left ? 25.0f : -25.0f) * k;
      return p;
    }
    case Pose::Kick: {
      HumanoidPose p = Guard(time);
      const float k = Strike(f, 0.4f);
      p[P::RightLeg] = glm::mix(p[P::RightLeg], Vec3(-95, 0, 0), k);
      p[P::LeftLeg].x = glm::mix(p[P::LeftLeg].x, 0.0f, k);
      p[P::Body].x = glm::mix(p[P::Body].x, -18.0f, k);
      p.rootOffset.y += 0.06f * k;
      return p;
    }
    case Pose::Hurt: {
      HumanoidPose p = Guard(time);
      const float k = Strike(f, 0.25f);
      p[P::Body].x = glm::mix(p[P::Body].x, -25.0f, k);
      p[P::Head].x = -15 * k;
      p[P::LeftArm] = glm::mix(p[P::LeftArm], Vec3(-30, 0, -45), k);
      p[P::RightArm] = glm::mix(p[P::RightArm], Vec3(-30, 0, 45), k);
      p.rootOffset.z = -0.12f * k;
      return p;
    }
    case Pose::Fall:
    case Pose::Dead: {
      // Tips over backwards and lies flat on the ground.
      HumanoidPose p = Relaxed();
      const float k = Ease(f / 0.7f);
      p.rootAngles.x = -88 * k;
      // The offset is applied outside the root turn, so 0.2 lifts the lying figure straight up,
      // not along its tilted body. The fall is done at 70% of the length and then holds.
      p.rootOffset = {0, 0.2f * k, -0.1f * k};
      p[P::LeftArm] = glm::mix(p[P::LeftArm], Vec3(-20, 0, -70), k);
      p[P::RightArm] = glm::mix(p[P::RightArm], Vec3(-20, 0, 70), k);
      p[P::LeftLeg].z = -10 * k;
      p[P::RightLeg].z = 10 * k;
      return p;
    }
    case Pose::Win: {
      HumanoidPose p;
      const float c = Cycle(time, length);
      const float hop = std::abs(std::sin(c * kTwoPi));
      p[P::LeftArm] = {0, 0, -155 + 12 * hop};
      p[P::RightArm] = {0, 0, 155 - 12 * hop};
      p.rootOffset.y = 0.22f * hop;
      // Long in the air, squat as the feet touch down.
      const float ground = 1 - hop;
      // The fourth power keeps the squat close to the landing: hop 0 gives -0.14, hop 0.5 already
      // about +0.026, and the top +0.07.
      p.stretch = 0.07f * hop - 0.14f * ground * ground * ground * ground;
      p[P::LeftLeg].x = -12 * hop;
      p[P::RightLeg].x = -12 * hop;
      return p;
    }
  }
  return Relaxed();
}

HumanoidPose BlendPoses(const HumanoidPose& from, const HumanoidPose& to, float weight) {
  const float w = std::clamp(weight, 0.0f, 1.0f);
  HumanoidPose out;
  // Angles are mixed number by number, not as rotations, so a joint passes through the values in
  // between: an arm going from -155 to -7 is at -81 halfway.
  for (int i = 0; i < kHumanoidPartCount; ++i)
    out.angles[i] = glm::mix(from.angles[i], to.angles[i], w);
  out.rootOffset = glm::mix(from.rootOffset, to.rootOffset, w);
  out.rootAngles = glm::mix(from.rootAngles, to.rootAngles, w);
  out.stretch = glm::mix(from.stretch, to.stretch, w);
  return out;
}

namespace {

float LengthOf(const Animator& animator, Pose pose) {
  if (const auto& controller = animator.Controller())
    if (const AnimatorState* state = controller->ForPose(pose)) return state->length;
  return pose == Pose::Run ? 0.6f : 1.0f;
}

}  // namespace

namespace {

// An idling figure's own place in the cycle: shifted by its phase and played at its own pace.
float IdleTime(float time, float length, float phase) {
  // The fraction of phase * 7.31 gives even close phases different paces, from 0.85 to 1.15. Phase
  // 0.5 plays at about 1.05 and starts half a cycle in.
  const float pace = 0.85f + 0.3f * (phase * 7.31f - std::floor(phase * 7.31f));
  return time * pace + phase * length;
}

HumanoidPose PoseIn(Pose pose, float time, float length, float idlePhase) {
  if (pose == Pose::Idle) time = IdleTime(time, length, idlePhase);
  return PoseAt(pose, time, length);
}

}  // namespace

HumanoidPose PoseOf(const Animator* animator, float time, float idlePhase) {
  if (!animator) return PoseIn(Pose::Idle, time, 2.0f, idlePhase);
  const float inPose = animator->TimeInPose();
  const Pose current = animator->CurrentPose();
  const HumanoidPose now = PoseIn(current, inPose, LengthOf(*animator, current), idlePhase);
  const float weight = animator->BlendWeight();
  if (weight >= 1.0f) return now;
  const Pose previous = animator->PreviousPose();
  // The previous pose is seen as it ended: a blow done, a cycle carried on.
  const float previousLength = LengthOf(*animator, previous);
  // The added length puts a one-shot pose past its end, where PoseAt holds it, and moves a run by
  // one whole stride, which changes nothing: 0.1 seconds into the blend, a 0.6-second run is a
  // sixth through its stride.
  const HumanoidPose before = PoseIn(previous, previousLength + inPose, previousLength, idlePhase);
  return BlendPoses(before, now, weight);
}

float IdlePhase(const Vec3& place) {
  // The place to the centimetre, mixed (a 32-bit integer hash) into 0..1.
  uint32_t h = 2166136261u;
  for (const float v : {place.x, place.y, place.z}) {
    // Going through a signed integer gives negative places a defined bit pattern; converting a
    // negative float straight to unsigned is undefined.
    h ^= static_cast<uint32_t>(static_cast<int32_t>(std::lround(v * 100)));
    h *= 0x9E3779B1u;
    h ^= h >> 15;
    h *= 0x85EBCA77u;
    h ^= h >> 13;
  }
  // 24 bits fit a float exactly, so the result stays below 1; all 32 could round up to 1.
  return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

std::array<Mat4, kHumanoidPartCount> PartMatrices(const HumanoidPose& pose) {
  return PartMatrices(pose, FigureBuild{});
}

std::array<Mat4, kHumanoidPartCount> PartMatrices(const HumanoidPose& pose,
                                                  const FigureBuild& build) {
  // Accessories pick their matrix by FigurePart while poses index by HumanoidPart, so both must
  // number the parts alike.
  static_assert(static_cast<int>(FigurePart::RightLeg) == static_cast<int>(P::RightLeg),
                "a figure's parts are the humanoid's parts, in the same order");
  const HumanoidJoints& j = kHumanoidJoints;
  const auto turn = [](const Vec3& degrees) { return glm::mat4_cast(QuatFromEuler(degrees)); };
  const auto at = [](const Vec3& place) { return glm::translate(Mat4(1.0f), place); };
  const auto wide = [](float across, float tall) {
    return glm::scale(Mat4(1.0f), Vec3(across, tall, across));
  };
  const Vec3 out(build.girth, 1, 1);  // shoulders and hips move out with the body
  // Applied from right to left: stretch along the figure's own height, turn about the feet, move,
  // then scale. With the stature outermost, offsets grow with the figure: a 0.22 hop at stature 2
  // rises 0.44.
  const Mat4 root = glm::scale(Mat4(1.0f), Vec3(build.stature)) * at(pose.rootOffset) *
                    turn(pose.rootAngles) * glm::scale(Mat4(1.0f), StretchScale(pose.stretch));
  const Mat4 hips = root * at(j.hips);
  // The legs hang from `hips`, so they stay put when the body leans. `body` leaves out the girth,
  // or the head and arms would be widened by it too.
  const Mat4 body = hips * turn(pose[P::Body]);
  const Mat4 limbs = wide(build.limbs, 1);
  std::array<Mat4, kHumanoidPartCount> parts;
  parts[static_cast<int>(P::Body)] = body * wide(build.girth, 1);
  parts[static_cast<int>(P::Head)] =
      body * at(j.neck) * turn(pose[P::Head]) * glm::scale(Mat4(1.0f), Vec3(build.head));
  parts[static_cast<int>(P::LeftArm)] =
      body * at(j.leftShoulder * out) * turn(pose[P::LeftArm]) * limbs;
  parts[static_cast<int>(P::RightArm)] =
      body * at(j.rightShoulder * out) * turn(pose[P::RightArm]) * limbs;
  parts[static_cast<int>(P::LeftLeg)] = hips * at(j.leftHip * out) * turn(pose[P::LeftLeg]) * limbs;
  parts[static_cast<int>(P::RightLeg)] =
      hips * at(j.rightHip * out) * turn(pose[P::RightLeg]) * limbs;
  return parts;
}

Footprint FootprintOf(const HumanoidPose& pose, const std::array<Mat4, kHumanoidPartCount>& parts) {
  const Vec3 head = Vec3(parts[static_cast<int>(P::Head)] * Vec4(0, 0.22f, 0, 1));
  const Vec2 feet(pose.rootOffset.x, pose.rootOffset.z);
  const Vec2 crown(head.x, head.z);
  const float span = glm::length(crown - feet);
  // A lean while running or punching stays on the feet; only a figure going down spreads out.
  const float down = glm::smoothstep(0.4f, 1.0f, span);
  Footprint print;
  if (down <= 0) return print;
  // The return above also guards this division, as span is past 0.4 here. A span of 0.7 makes
  // `down` 0.5, so the patch is 0.35 long with its centre a quarter of the way to the head.
  print.along = (crown - feet) / span;
  print.centre = feet + (crown - feet) * (0.5f * down);
  print.length = span * down;
  return print;
}

}  // namespace thumparo
