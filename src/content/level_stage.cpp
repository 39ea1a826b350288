// The level's stage around the track: the level master with its environment, the heads-up
// display, the camera rig, the boss, the finish markers and the ladder.
#include <cmath>

#include "content/level_parts.h"
#include "level/boss.h"
#include "level/camera_follow.h"
#include "level/camera_shake.h"
#include "level/crown.h"
#include "level/finish.h"
#include "level/game_master.h"
#include "level/lock_camera_x.h"
#include "level/player_manager.h"
#include "level/points_grade.h"
#include "level_ui/in_game.h"
#include "level_ui/ui_manager.h"
#include "platform/camera/rig_brain.h"
#include "platform/camera/rig_camera.h"
#include "platform/physics/body.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/animator.h"
#include "platform/render/animator_controller.h"
#include "platform/render/camera.h"
#include "platform/render/particle_effect.h"
#include "platform/render/render_scene.h"
#include "platform/render/skinned_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace thumparo {

namespace {

// Where the fight stands, relative to the finish line.
constexpr float kFirstEndPoint = 2;
// The last marker is where the player walks to and where the boss fight is measured from.
// BuildStage and BuildEnvironment both add it to finishZ, so the two stay in step only while they
// share these constants.
constexpr float kLastEndPoint = 6;
// With the finish line at z = 100 the markers stand at 102 and 106 and the boss at 106 + 4.5 =
// 110.5. The confetti, both fight cameras and the points grade are placed from the same sums, so a
// change here moves the whole scene together.
constexpr float kBossBeyondSpot = 4.5f;
// Shared by the rig's first position and by Cam1, together with the angles below, so a special
// level opens on the same view as an ordinary one.
const Vec3 kCameraOffset{0, 12, -14};
const Vec3 kCameraAngles{30, 0, 0};

// ---- Heads-up display -----------------------------------------------------------------------

UiRect& AddRect(LevelBuild& build, Transform& parent, const std::string& name, Vec2 anchor,
                Vec2 position, Vec2 size) {
  // Both anchors sit on one point, so the size delta is the full size of the rect and the position
  // is counted from that point of the parent.
  SceneObject& object = MakeObject(build, name, &parent);
  auto& rect = object.AddComponent<UiRect>();
  rect.SetAnchors(anchor, anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

// Fills the parent: the anchors take its opposite corners and the zero size delta adds nothing to
// the span between them. Panels use it so that their children can anchor to the screen's edges.
UiRect& AddStretch(LevelBuild& build, Transform& parent, const std::string& name) {
  SceneObject& object = MakeObject(build, name, &parent);
  auto& rect = object.AddComponent<UiRect>();
  rect.SetAnchors(Vec2(0, 0), Vec2(1, 1));
  rect.SetSizeDelta(Vec2(0, 0));
  rect.SetAnchoredPosition(Vec2(0, 0));
  return rect;
}

Image& AddImage(LevelBuild& build, Transform& parent, const std::string& name, Vec2 anchor,
                Vec2 position, Vec2 size, const std::string& sprite, const Color& color) {
  UiRect& rect = AddRect(build, parent, name, anchor, position, size);
  auto& image = rect.Object().AddComponent<Image>();
  // The sprite is made for the size it is shown at, so resizing the rect later does not remake it.
  image.sprite = MakeSprite(sprite, size);
  image.color = color;
  // The pictures of the display are decoration and must not take taps meant for the start button.
  image.raycastTarget = false;
  return image;
}

Text& AddText(LevelBuild& build, Transform& parent, const std::string& name, Vec2 anchor,
              Vec2 position, Vec2 size, const std::string& words, int fontSize) {
  UiRect& rect = AddRect(build, parent, name, anchor, position, size);
  auto& text = rect.Object().AddComponent<Text>();
  text.text = words;
  text.fontSize = fontSize;
  text.color = colors::kWhite;
  return text;
}

}  // namespace

// Height is counted from the wearer's own origin, and the crown hangs below the wearer in the
// tree, so it follows the wearer's movement and scale.
Ref<Crown> AddCrown(LevelBuild& build, Transform& wearer, float height) {
  SceneObject& object = MakeObject(build, "Crown", &wearer, Vec3(0, height, 0));
  object.AddComponent<BoxCollider>().size = Vec3(0.8f, 0.45f, 0.8f);
  // Kinematic, so gravity does not pull the crown off the head it is parented to.
  object.AddComponent<Body>().isKinematic = true;
  const MaterialRef gold = PropMaterial("crown", Color(1.0f, 0.80f, 0.15f, 1));
  AddShape(build, object.GetTransform(), MeshKind::Cylinder, gold, Vec3(0), Vec3(0.8f, 0.3f, 0.8f),
           "Band");
  for (int i = 0; i < 4; ++i) {
    // A quarter turn per step puts the four points at (0.32, 0), (0, 0.32), (-0.32, 0) and (0,
    // -0.32) in x and z. With half their width, 0.07, they reach 0.39 and stay within the band's
    // radius of 0.4.
    const float angle = static_cast<float>(i) * 1.5707963f;
    AddShape(build, object.GetTransform(), MeshKind::Box, gold,
             Vec3(0.32f * std::cos(angle), 0.3f, 0.32f * std::sin(angle)), Vec3(0.14f, 0.3f, 0.14f),
             "Point");
  }
  return object.AddComponent<Crown>();
}

// Turns the level's environment data into materials and textures on a GameMaster, and passes on
// the counts the level asks for. It needs build.finishZ to be set already, because the confetti is
// placed from it.
void BuildEnvironment(LevelBuild& build) {
  const LevelEnvironment& environment = build.level.environment;
  SceneObject& object = MakeObject(build, "GameMaster");
  auto& master = object.AddComponent<GameMaster>();
  for (size_t i = 0; i < environment.skies.size(); ++i)
    master.skyboxs.push_back(SkyMaterial("Sky" + std::to_string(i), environment.skies[i]));
  master.fogColors = environment.fogColors;
  for (const std::string& name : environment.waterTextures)
    master.waterTextures.push_back(WaterTexture(name));
  // The rainbow sky, fog and water are kept apart from the lists above, so they are not part of
  // the ordinary set of looks.
  master.skybox_MultColor = SkyMaterial("RainbowSky", environment.rainbowSky);
  master.fog_skboxColor = environment.rainbowFog;
  master.waterTex = WaterTexture(environment.rainbowWater);
  master.toObtainCrown = build.level.toObtainCrown;
  master.totalCollectablePartner = build.level.totalCollectablePartner;
  master.toObtainPowerUp = build.level.toObtainPowerUp;

  // Confetti on both sides of the fight.
  const float fightZ = build.finishZ + kLastEndPoint + kBossBeyondSpot / 2;
  // The side is the sign of x and also picks the name and the master's field. The sprays stand 6
  // units left and right of the middle, halfway between the last marker and the boss: z = 108.25
  // for a finish line at 100.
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
  // The far distance of 220 lies well inside the camera's far clip plane of 400, so distant pieces
  // fade into the fog before the plane could cut them.
  render.SetFogDistances(45, 220);
}

// Builds the tree Canvas, UIManager, InGame and hangs the visible parts below the InGame panel, so
// switching that one object shows or hides the whole display.
void BuildHud(LevelBuild& build) {
  Canvas& canvas = Canvas::Create(build.engine, "Canvas");
  Transform& root = canvas.GetTransform();
  UiRect& managerRect = AddStretch(build, root, "UIManager");
  auto& manager = managerRect.Object().AddComponent<UIManager>();
  UiRect& panel = AddStretch(build, managerRect.GetTransform(), "InGame");
  auto& display = panel.Object().AddComponent<InGame>();
  manager.ingameObj = panel.Object();
  Transform& hud = panel.GetTransform();

  // The power-up meter: back, fill, and the icon at child index 2 (whitened on late skies).
  UiRect& meter = AddRect(build, hud, "PowerUpMeter", Vec2(0.5f, 1), Vec2(0, -170), Vec2(640, 56));
  const Color meterColor{0.35f, 0.75f, 1.0f, 1};
  // The order of the three images in the meter matters: back, fill, icon gives the icon its child
  // index, and another child added before it would shift that.
  AddImage(build, meter.GetTransform(), "MeterBack", Vec2(0.5f, 0.5f), Vec2(0), Vec2(640, 56),
           "bar", Color(0, 0, 0, 0.45f));
  // The fill is 16 smaller than the back both ways, which leaves a border of 8 on each side. It
  // starts empty and grows sideways through its fill amount, not its size.
  Image& fill = AddImage(build, meter.GetTransform(), "MeterFill", Vec2(0.5f, 0.5f), Vec2(0),
                         Vec2(624, 40), "bar", meterColor);
  fill.fillMethod = FillMethod::Horizontal;
  fill.SetFillAmount(0);
  // Anchored to the meter's left end and moved 20 further out: at 90 wide it spans from 65 outside
  // that end to 25 inside it.
  AddImage(build, meter.GetTransform(), "MeterIcon", Vec2(0, 0.5f), Vec2(-20, 0), Vec2(90, 90),
           "star", meterColor);
  display.powerUpFill = fill;

  display.partnerImg = AddImage(build, hud, "PartnerImg", Vec2(0, 1), Vec2(110, -290),
                                Vec2(110, 110), "smiley", CrowdColor("Pink"));
  AddText(build, hud, "LevelText", Vec2(0.5f, 1), Vec2(0, -80), Vec2(600, 80),
          build.level.title.empty() ? "Level" : build.level.title, 52);

  // Tap to start: most of the screen is the button; its press selects it and the start hides it.
  UiRect& tap =
      AddRect(build, hud, "TapToStart", Vec2(0.5f, 0.5f), Vec2(0, -200), Vec2(1080, 1200));
  auto& button = tap.Object().AddComponent<Button>();
  // The handler is found by its name, so renaming InGame's method means changing this string too.
  button.onClick.AddBinding(display, "TapToStart");
  AddText(build, tap.GetTransform(), "TapText", Vec2(0.5f, 0.5f), Vec2(0, -300), Vec2(900, 120),
          "Tap to start", 72);

  UiRect& fight = AddStretch(build, hud, "FightPanel");
  AddText(build, fight.GetTransform(), "FightText", Vec2(0.5f, 0.5f), Vec2(0, 500), Vec2(800, 160),
          "Fight!", 110);
  // Hidden until the fight; the display keeps a reference to the panel, which is how it can be
  // switched on later.
  fight.Object().SetActive(false);
  display.fightingPanel = fight.Object();

  build.uiManager = manager;
  build.inGame = display;
}

// Needs build.playerObject and build.finishZ to be ready: the rig starts from the player's
// position, and the markers, boss and views are measured from the finish line.
void BuildStage(LevelBuild& build) {
  const float spotZ = build.finishZ + kLastEndPoint;
  const float bossZ = spotZ + kBossBeyondSpot;

  // Finish markers: the player walks to the last one.
  SceneObject& markers = MakeObject(build, "FinishMarkers");
  auto& finish = markers.AddComponent<Finish>();
  finish.firstEndPoint = MakeObject(build, "FirstEndPoint", &markers.GetTransform(),
                                    build.OnGround(0, build.finishZ + kFirstEndPoint));
  finish.lastEndPoint =
      MakeObject(build, "LastEndPoint", &markers.GetTransform(), build.OnGround(0, spotZ));

  // The boss beyond the markers, facing the player.
  SceneObject& bossObject = MakeObject(build, "Boss", nullptr, build.OnGround(0, bossZ));
  bossObject.SetTag("Boss");
  Transform& bossTransform = bossObject.GetTransform();
  // The scale sits on the outer object, so the collider, the model and the crown grow together
  // with the level's boss size.
  bossTransform.SetLocalScale(Vec3(build.level.boss.scale));
  bossTransform.SetEulerAngles(Vec3(0, 180, 0));
  bossObject.AddComponent<Body>().isKinematic = true;
  auto& bossBox = bossObject.AddComponent<BoxCollider>();
  bossBox.size = Vec3(1.2f, 3.0f, 1.2f);
  // Raised by half its height of 3, so the box starts at the boss's feet instead of reaching below
  // the ground.
  bossBox.center = Vec3(0, 1.5f, 0);
  auto& boss = bossObject.AddComponent<Boss>();
  boss.mulRate = build.level.boss.mulRate;
  boss.damageRate = build.level.boss.damageRate;
  // The model is a child with a scale of its own, so kFigureScale enlarges the figure without
  // touching the collider on the parent.
  SceneObject& bossModel = MakeObject(build, "BossModel", &bossTransform);
  bossModel.GetTransform().SetLocalScale(Vec3(kFigureScale));
  bossModel.AddComponent<SkinnedRenderer>().SetSharedMaterial(
      PropMaterial("boss", Color(0.25f, 0.45f, 1.0f, 1)));
  bossModel.AddComponent<Animator>(AnimatorController::Boss());
  // The crown hangs on the unscaled parent, not on the model, so the figure scale has to be
  // multiplied in here. If kFigureScale were 1.5, the crown would sit at 1.9 * 1.5 + 0.05 = 2.9.
  AddCrown(build, bossTransform, 1.9f * kFigureScale + 0.05f);

  MakeObject(build, "PointsGrade", nullptr, build.OnGround(0, bossZ + 6))
      .AddComponent<PointsGrade>();

  // The camera rig: the follow moves the rig, the camera and its shake sit below it.
  const Vec3 start = build.playerObject->GetTransform().Position();
  SceneObject& rig = MakeObject(build, "CameraRig", nullptr, start + kCameraOffset);
  rig.GetTransform().SetEulerAngles(kCameraAngles);
  // A child of the rig, so a shake of the camera's own pose and the follow's movement of the rig
  // add up instead of overwriting each other.
  SceneObject& cameraObject = MakeObject(build, "Main Camera", &rig.GetTransform());
  cameraObject.SetTag("MainCamera");
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.fieldOfView = 60;
  camera.farClipPlane = 400;
  auto& shake = cameraObject.AddComponent<CameraShake>();
  shake.SetEnabled(false);

  // The fight viewpoint beside the fight, far enough out to hold both fighters: the player stops
  // 3.3 short of the spot, the boss stands beyond it. The end view turns towards the ladder.
  SceneObject& fightView =
      MakeObject(build, "FightView", nullptr, build.OnGround(17, spotZ + 0.6f, 6.5f));
  // Turned -90 degrees, it looks from x = 17 straight across the track. The tilt of 14 degrees
  // drops the line of sight about 4.2 over those 17 units, so from 6.5 up it passes the middle
  // about 2.3 above the ground.
  fightView.GetTransform().SetEulerAngles(Vec3(14, -90, 0));
  SceneObject& endView = MakeObject(build, "EndView", nullptr, build.OnGround(11, bossZ, 6));
  // From x = 11 beside the boss, a turn of -25 degrees crosses the middle of the track about 23.6
  // units beyond the boss.
  endView.GetTransform().SetEulerAngles(Vec3(20, -25, 0));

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
    // Holds the view at x = 0, so it does not swing sideways while the player steers across the
    // track.
    object.AddComponent<LockCameraX>().m_XPosition = 0;
    return &object;
  };
  SceneObject* cam1 = addSetup("Cam1", kCameraOffset, kCameraAngles, 10);
  cam1->SetActive(build.level.isSpecialLevel);
  // Priority 20 ranks above Cam1's 10, so in a special level, where Cam1 is already live, Cam2 can
  // still take over.
  SceneObject* cam2 = addSetup("Cam2", Vec3(0, 17, -13), Vec3(48, 0, 0), 20);
  cam2->SetActive(false);

  // Added once the views, the shake and both set-ups exist, since it takes references to all of
  // them, the inactive ones included.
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
}

}  // namespace thumparo
