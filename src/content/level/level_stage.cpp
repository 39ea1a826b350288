// The level's stage around the track: the level master with its environment, the finish
// markers and the camera rig with the fight viewpoint and the end view.
#include <cmath>

#include "content/level/level_parts.h"
#include "level/boss.h"
#include "level/camera_follow.h"
#include "level/camera_shake.h"
#include "level/crown.h"
#include "level/fight_impact.h"
#include "level/finish.h"
#include "level/game_master.h"
#include "level/lock_camera_x.h"
#include "platform/camera/rig_brain.h"
#include "platform/camera/rig_camera.h"
#include "platform/physics/body.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/particle_effect.h"
#include "platform/render/render_scene.h"

namespace thumparo {

namespace {

// The first end point, relative to the finish line.
constexpr float kFirstEndPoint = 2;
// The camera keeps x 0 while it follows, so it stands far enough back to show a full-size runner
// held at either edge of the track (x ±7.5) on a 9:16 screen, and looks down only a little, so
// the runner stands in the lower third with the track ahead up to the horizon above it.
const Vec3 kCameraOffset{0, 22, -28};
const Vec3 kCameraAngles{18, 0, 0};
// The high view the track's "Cube_1" triggers switch on, fitted the same way.
const Vec3 kHighViewOffset{0, 28, -23};
const Vec3 kHighViewAngles{34, 0, 0};
// The fight viewpoint's turn, and the boss's for a small player.
const Vec3 kFightViewAngles{18, -90, 0};
const Vec3 kSmallPlayerViewAngles{16, -90, 0};

}  // namespace

Ref<Crown> AddCrown(LevelBuild& build, Transform& wearer, float height) {
  SceneObject& object = MakeObject(build, "Crown", &wearer, Vec3(0, height, 0));
  object.AddComponent<BoxCollider>().size = Vec3(0.8f, 0.45f, 0.8f);
  object.AddComponent<Body>().isKinematic = true;
  const MaterialRef gold = PropMaterial("crown", Color(1.0f, 0.80f, 0.15f, 1));
  AddShape(build, object.GetTransform(), MeshKind::Cylinder, gold, Vec3(0), Vec3(0.8f, 0.3f, 0.8f),
           "Band");
  for (int i = 0; i < 4; ++i) {
    const float angle = static_cast<float>(i) * 1.5707963f;
    AddShape(build, object.GetTransform(), MeshKind::Box, gold,
             Vec3(0.32f * std::cos(angle), 0.3f, 0.32f * std::sin(angle)), Vec3(0.14f, 0.3f, 0.14f),
             "Point");
  }
  return object.AddComponent<Crown>();
}

void BuildEnvironment(LevelBuild& build) {
  const LevelEnvironment& environment = build.level.environment;
  SceneObject& object = MakeObject(build, "GameMaster");
  auto& master = object.AddComponent<GameMaster>();
  build.footprints = object.AddComponent<TrackFootprints>();
  for (size_t i = 0; i < environment.skies.size(); ++i)
    master.skyboxs.push_back(SkyMaterial("Sky" + std::to_string(i), environment.skies[i]));
  master.fogColors = environment.fogColors;
  for (const std::string& name : environment.waterTextures)
    master.waterTextures.push_back(WaterTexture(name));
  master.skybox_MultColor = SkyMaterial("RainbowSky", environment.rainbowSky);
  master.fog_skboxColor = environment.rainbowFog;
  master.waterTex = WaterTexture(environment.rainbowWater);
  master.toObtainCrown = build.level.toObtainCrown;
  master.totalCollectablePartner = build.level.totalCollectablePartner;
  master.toObtainPowerUp = build.level.toObtainPowerUp;

  // Confetti on both sides of the fight.
  const float fightZ = build.SpotZ() + kBossBeyondSpot / 2;
  for (const float side : {-1.0f, 1.0f}) {
    SceneObject& spray = MakeObject(build, side < 0 ? "LeftConfetti" : "RightConfetti",
                                    &object.GetTransform(), build.OnGround(6 * side, fightZ));
    auto& effect = spray.AddComponent<ParticleEffect>(ParticleKind::Confetti);
    effect.size = 6;
    effect.duration = 2.5f;
    (side < 0 ? master.leftSparyConfetti : master.rightSparyConfetti) = effect;
  }

  RenderScene& render = build.engine.GetRender();
  render.SetFogEnabled(true);
  // The runner is 36 units from the camera: the fog starts beyond it.
  render.SetFogDistances(80, 300);
}

void BuildStage(LevelBuild& build) {
  const float spotZ = build.SpotZ();
  const float bossZ = build.BossZ();

  // Finish markers: the player walks to the last one.
  SceneObject& markers = MakeObject(build, "FinishMarkers");
  auto& finish = markers.AddComponent<Finish>();
  finish.firstEndPoint = MakeObject(build, "FirstEndPoint", &markers.GetTransform(),
                                    build.OnGround(0, build.finishZ + kFirstEndPoint));
  finish.lastEndPoint =
      MakeObject(build, "LastEndPoint", &markers.GetTransform(), build.OnGround(0, spotZ));

  // The camera rig: the follow moves the rig, the camera and its shake sit below it.
  const Vec3 start = build.playerObject->GetTransform().Position();
  SceneObject& rig = MakeObject(build, "CameraRig", nullptr, start + kCameraOffset);
  rig.GetTransform().SetEulerAngles(kCameraAngles);
  SceneObject& cameraObject = MakeObject(build, "Main Camera", &rig.GetTransform());
  cameraObject.SetTag(RenderScene::kMainCameraTag);
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.fieldOfView = 60;
  camera.farClipPlane = 400;
  auto& shake = cameraObject.AddComponent<CameraShake>();
  shake.SetEnabled(false);

  // The fight viewpoint beside the fight, far enough out and high enough to hold both fighters
  // below the display's bars on a 9:16 portrait screen (the narrowest view; a landscape one sees
  // the same height and more width): the player stops 3.3 short of the spot (a grown player a
  // little off the middle of the track, where it came from, stays in view), the boss stands
  // beyond it, the tallest with its crown 11.7 high. For a small player the boss steps 1 closer
  // and the view looks a little higher. The end view turns, from there, towards the first steps
  // of the ladder, where the beaten boss comes down (only its rotation counts).
  SceneObject& fightView =
      MakeObject(build, "FightView", nullptr, build.OnGround(23, spotZ + 1, 14.5f));
  fightView.GetTransform().SetEulerAngles(kFightViewAngles);
  build.boss->smallPlayerView = kSmallPlayerViewAngles;
  SceneObject& endView = MakeObject(build, "EndView", nullptr, build.OnGround(11, bossZ, 6));
  endView.GetTransform().SetEulerAngles(Vec3(20, -29, 0));

  // Alternative set-ups: cam1 runs the special levels' camera (it follows the slopes),
  // cam2 a high view the track's "Cube_1" triggers switch on.
  auto addSetup = [&](const std::string& name, Vec3 offset, Vec3 angles, int priority) {
    SceneObject& object = MakeObject(build, name);
    object.GetTransform().SetEulerAngles(angles);
    auto& setup = object.AddComponent<RigCamera>();
    setup.follow = build.playerObject->GetTransform();
    setup.followOffset = offset;
    setup.damping = 0.25f;
    setup.priority = priority;
    object.AddComponent<LockCameraX>().m_XPosition = 0;
    return &object;
  };
  SceneObject* cam1 = addSetup("Cam1", kCameraOffset, kCameraAngles, 10);
  cam1->SetActive(build.level.isSpecialLevel);
  SceneObject* cam2 = addSetup("Cam2", kHighViewOffset, kHighViewAngles, 20);
  cam2->SetActive(false);

  auto& follow = rig.AddComponent<CameraFollow>();
  follow.target = build.playerObject;
  follow.speed = 40;
  follow.stationaryObj = fightView.GetTransform();
  follow.endObj = endView.GetTransform();
  follow.cameraShake = shake;
  follow.cam1 = *cam1;
  follow.cam2 = *cam2;
  // After the follow, so a live set-up has the last word on the rig's pose.
  rig.AddComponent<RigBrain>();

  // The blows' hit-stop, flash and numbers, the final blow's slow motion and the punch-in.
  MakeObject(build, "FightImpact").AddComponent<FightImpact>().lens = camera;
}

}  // namespace thumparo
