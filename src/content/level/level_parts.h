// The pieces of the level builder, shared by its files: what one build knows (the level, the
// colour materials, the ground's height along the track) and what each part builds.
#pragma once

#include <string>
#include <vector>

#include "content/level/level_data.h"
#include "content/level/level_looks.h"
#include "level/track_footprints.h"
#include "platform/core/engine.h"
#include "platform/render/mesh.h"

namespace thumparo {

class Boss;
class Camera;
class CameraFollow;
class InGame;
class ParticleEffect;
class PlayerManager;
class UIManager;

// The ground's height along the track: level ground at 0, ramps that lift (or lower) it for
// good, steps that raise (or sink) a stretch of it.
class GroundProfile {
 public:
  explicit GroundProfile(const LevelData& level);

  float HeightAt(float z) const;
  // The stretches of the floor, in order: each flat, or a ramp from one height to another.
  struct Stretch {
    float z0, z1;
    float h0, h1;
  };
  std::vector<Stretch> Stretches(float fromZ, float toZ) const;
  float Lowest() const { return lowest_; }

 private:
  struct Ramp {
    float z0, z1, rise;
  };
  struct Step {
    float z0, z1, height;
  };
  float BaseAt(float z) const;
  float StepAt(float z) const;

  std::vector<Ramp> ramps_;
  std::vector<Step> steps_;
  float lowest_ = 0;
};

// The fight spot stands this far beyond the finish line, the boss this far beyond the spot.
inline constexpr float kFightSpotBeyondFinish = 6;
inline constexpr float kBossBeyondSpot = 4.5f;

struct LevelBuild {
  LevelBuild(Engine& engine, const LevelData& level);

  Engine& engine;
  const LevelData& level;
  ColorMaterials colors;
  GroundProfile ground;
  float stopZ = 0;
  float finishZ = 0;

  // Set by the parts as they go.
  Ref<PlayerManager> player;
  Ref<SceneObject> playerObject;
  Ref<UIManager> uiManager;
  Ref<InGame> inGame;
  Ref<Boss> boss;
  // The bot's table of the track, on the level master's object.
  Ref<TrackFootprints> footprints;

  // Where the player fights (the last end point) and where the boss stands.
  float SpotZ() const { return finishZ + kFightSpotBeyondFinish; }
  float BossZ() const { return SpotZ() + kBossBeyondSpot; }

  Vec3 OnGround(float x, float z, float lift = 0) const {
    return Vec3(x, ground.HeightAt(z) + lift, z);
  }
};

// Small building blocks.
SceneObject& MakeObject(LevelBuild& build, const std::string& name, Transform* parent = nullptr,
                        Vec3 localPosition = Vec3(0));
// A child drawing a shape, scaled to `size`, at `localPosition` below `parent`.
SceneObject& AddShape(LevelBuild& build, Transform& parent, MeshKind kind, const MaterialRef& look,
                      Vec3 localPosition, Vec3 size, const std::string& name = "Look");
SceneObject& AddTrigger(LevelBuild& build, const std::string& name, const std::string& tag,
                        Vec3 position, Vec3 size);
Ref<ParticleEffect> AddEffect(LevelBuild& build, Transform& parent, const std::string& name,
                              int kind, const Color& color, float size, bool looping);

// A new row of the track's table, of `kind`, standing in `trigger`'s world box as built.
Footprint& AddFootprint(LevelBuild& build, FootprintKind kind, Collider& trigger);

class Crown;
// A crown standing `height` above its wearer's feet: kinematic until it falls.
Ref<Crown> AddCrown(LevelBuild& build, Transform& wearer, float height);

// Figures are the humanoid model (1.9 tall) scaled up by this.
inline constexpr float kFigureScale = 1.6f;

// The parts, in build order.
void BuildEnvironment(LevelBuild& build);  // the level master, skies, fog, confetti
void BuildHud(LevelBuild& build);          // canvas, panel switcher, heads-up display
void BuildPlayer(LevelBuild& build);
void BuildTrack(LevelBuild& build);      // floor and every piece of the file
void BuildFight(LevelBuild& build);      // the boss and the multiplier ladder
void BuildStage(LevelBuild& build);      // finish markers, camera
void BuildLevelFlow(LevelBuild& build);  // adverts, the level flow and its dialogs

}  // namespace thumparo
