/*
 * Turns a level's data into a scene of engine objects. BuildLevelScene opens a build scope,
 * creates the essentials holder and then passes one LevelBuild through the building steps in a
 * fixed order; it carries the engine, the level, the colour materials and the ground profile they
 * work from. GroundProfile adds up ramps and steps to give the ground's height at any z, or cuts
 * the track into straight stretches. The small helpers make the objects, shapes, triggers and
 * effects and record footprints.
 */
#include "content/level/level_builder.h"

#include <algorithm>

#include "content/essentials_holder.h"
#include "content/level/level_parts.h"
#include "level/colour_shapes.h"
#include "level/key_steering.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/world_bounds.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"

namespace thumparo {

GroundProfile::GroundProfile(const LevelData& level) {
  for (const TrackPiece& piece : level.pieces) {
    if (const auto* ramp = std::get_if<RampPiece>(&piece.settings))
      ramps_.push_back({piece.z, piece.z + ramp->length, ramp->rise});
    if (const auto* step = std::get_if<StepPiece>(&piece.settings))
      steps_.push_back({piece.z, piece.z + step->length, step->height});
  }
  // The height is linear within a stretch, so its two ends are enough to find the lowest point.
  // Stretches reads ramps_ and steps_, so both must be filled by now.
  for (const auto& stretch : Stretches(-1e6f, 1e6f))
    lowest_ = std::min({lowest_, stretch.h0, stretch.h1});
}

// A ramp's rise stays with the track after its end. For a ramp from 10 to 20 that rises 2, the
// height is 1 at 15 and still 2 at 30. A ramp of no length never reaches the division, since any z
// is either at its end or before its start.
float GroundProfile::BaseAt(float z) const {
  float height = 0;
  for (const Ramp& ramp : ramps_) {
    if (z >= ramp.z1)
      height += ramp.rise;
    else if (z > ramp.z0)
      height += ramp.rise * (z - ramp.z0) / (ramp.z1 - ramp.z0);
  }
  return height;
}

float GroundProfile::StepAt(float z) const {
  float height = 0;
  // The start counts and the end does not, so two steps that meet at one z do not both count
  // there. Steps that overlap add up.
  for (const Step& step : steps_)
    if (z >= step.z0 && z < step.z1) height += step.height;
  return height;
}

float GroundProfile::HeightAt(float z) const {
  return BaseAt(z) + StepAt(z);
}

std::vector<GroundProfile::Stretch> GroundProfile::Stretches(float fromZ, float toZ) const {
  std::vector<float> cuts{fromZ, toZ};
  for (const Ramp& ramp : ramps_) cuts.insert(cuts.end(), {ramp.z0, ramp.z1});
  for (const Step& step : steps_) cuts.insert(cuts.end(), {step.z0, step.z1});
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  std::vector<Stretch> stretches;
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    const float z0 = cuts[i];
    const float z1 = cuts[i + 1];
    // Ramp and step edges outside the asked range are among the cuts too, so their pieces are
    // dropped here, along with slivers too short to matter.
    if (z0 < fromZ || z1 > toZ || z1 - z0 < 1e-3f) continue;
    // Inside a stretch the steps are constant and the ramps linear.
    const float raised = StepAt((z0 + z1) / 2);
    // The step height was taken at the middle because StepAt already leaves a step out at its end:
    // for a step from 10 to 14, reading it at 14 would make the stretch slope down.
    const float h0 = BaseAt(z0) + raised;
    const float h1 = BaseAt(z1) + raised;
    stretches.push_back({z0, z1, h0, h1});
  }
  return stretches;
}

LevelBuild::LevelBuild(Engine& buildEngine, const LevelData& levelData)
    : engine(buildEngine), level(levelData), colors(MakeColorMaterials()), ground(levelData) {
  for (const TrackPiece& piece : level.pieces) {
    // If the level holds several such pieces, the last in the list counts.
    if (std::holds_alternative<StopPointPiece>(piece.settings)) stopZ = piece.z;
    if (std::holds_alternative<FinishPiece>(piece.settings)) finishZ = piece.z;
  }
}

SceneObject& MakeObject(LevelBuild& build, const std::string& name, Transform* parent,
                        Vec3 localPosition) {
  SceneObject& object = build.engine.CreateObject(name, parent);
  object.GetTransform().SetLocalPosition(localPosition);
  return object;
}

SceneObject& AddShape(LevelBuild& build, Transform& parent, MeshKind kind, const MaterialRef& look,
                      Vec3 localPosition, Vec3 size, const std::string& name) {
  SceneObject& shape = MakeObject(build, name, &parent, localPosition);
  shape.GetTransform().SetLocalScale(size);
  shape.AddComponent<MeshRenderer>(kind).SetSharedMaterial(look);
  return shape;
}

SceneObject& AddTrigger(LevelBuild& build, const std::string& name, const std::string& tag,
                        Vec3 position, Vec3 size) {
  SceneObject& object = MakeObject(build, name, nullptr, position);
  object.SetTag(tag);
  auto& box = object.AddComponent<BoxCollider>();
  box.size = size;
  // Raises the box by half its height so that `position` is the middle of its underside: at y 1
  // with a height of 3 it spans 1 to 4.
  box.center = Vec3(0, size.y / 2, 0);
  box.isTrigger = true;
  return object;
}

Ref<ParticleEffect> AddEffect(LevelBuild& build, Transform& parent, const std::string& name,
                              int kind, const Color& color, float size, bool looping) {
  auto& effect = MakeObject(build, name, &parent)
                     .AddComponent<ParticleEffect>(static_cast<ParticleKind>(kind));
  effect.color = color;
  effect.size = size;
  effect.looping = looping;
  return effect;
}

Footprint& AddFootprint(LevelBuild& build, FootprintKind kind, Collider& trigger) {
  Footprint& footprint = build.footprints->pieces.emplace_back();
  footprint.kind = kind;
  // Measured once, at this call, so the trigger's size, centre and position must be final before
  // it is passed in.
  footprint.box = WorldBounds(trigger);
  footprint.trigger = trigger;
  return footprint;
}

void BuildLevelScene(Engine& engine, const LevelData& level) {
  // Creation hooks wait until the whole scene stands.
  Engine::BuildScope scope(engine);
  // The holder comes before the other steps so that LiveEssentials can already find it while they
  // run.
  BuildEssentialsHolder(engine);
  // This lives only until the function returns, so no component may keep a reference to it.
  LevelBuild build(engine, level);
  BuildEnvironment(build);
  BuildHud(build);
  BuildPlayer(build);
  MakeObject(build, "KeySteering").AddComponent<KeySteering>();
  BuildTrack(build);
  BuildFight(build);
  BuildStage(build);
  BuildLevelFlow(build);
  MakeObject(build, "ColourShapes").AddComponent<ColourShapes>();
}

}  // namespace thumparo
