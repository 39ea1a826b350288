// The player's character: the root with its rules and movement, the trigger capsule named
// "myCollider", the animated model (pink at the start, as the player's colour name says) in the
// build and accessories of the character chosen in the shop ("Index"), the point sprite, the
// crown and the effects of growth, colour, hits, speed and lava. The chosen character changes
// only how the runner looks: its colour and every rule stay the run's.
#include "content/characters.h"
#include "content/level/level_parts.h"
#include "foundation/colour_names.h"
#include "foundation/pref_keys.h"
#include "level/crown.h"
#include "level/player_animation_controller.h"
#include "level/player_collision.h"
#include "level/player_controller.h"
#include "level/player_manager.h"
#include "level/simple_movement.h"
#include "platform/physics/body.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/animator.h"
#include "platform/render/animator_controller.h"
#include "platform/render/particle_effect.h"
#include "platform/render/skinned_renderer.h"
#include "platform/render/sprite_renderer.h"

namespace thumparo {

namespace {

constexpr float kPointFrameScale = 0.65f;

Ref<ParticleEffect> Effect(LevelBuild& build, Transform& root, const std::string& name,
                           ParticleKind kind, const Color& color, float size, Vec3 at,
                           bool looping = false) {
  Ref<ParticleEffect> effect =
      AddEffect(build, root, name, static_cast<int>(kind), color, size, looping);
  effect->GetTransform().SetLocalPosition(at);
  return effect;
}

}  // namespace

void BuildPlayer(LevelBuild& build) {
  const LevelData& level = build.level;
  SceneObject& root = MakeObject(build, "Player", nullptr, build.OnGround(0, 0));
  Transform& transform = root.GetTransform();
  auto& manager = root.AddComponent<PlayerManager>();
  root.AddComponent<PlayerCollision>();
  root.AddComponent<PlayerController>().speed = level.player.speed;
  if (level.isSpecialLevel) root.AddComponent<SimpleMovement>();
  root.AddComponent<Body>().isKinematic = true;

  // The trigger that touches the track; bricks know it by its name.
  auto& capsule = MakeObject(build, "myCollider", &transform).AddComponent<CapsuleCollider>();
  capsule.isTrigger = true;
  capsule.radius = 0.8f;
  capsule.height = 3.0f;
  capsule.center = Vec3(0, 1.5f, 0);

  const ColorMaterials& colors = build.colors;
  manager.greenMat = colors.green;
  manager.pinkMat = colors.pink;
  manager.yellowMat = colors.yellow;
  manager.raindowMat = colors.rainbow;
  manager.darkGreen = colors.darkGreen;
  manager.darkPink = colors.darkPink;
  manager.darkYellow = colors.darkYellow;
  manager.increaseRate = Vec3(level.player.increaseRate);
  manager.mulRate = level.player.mulRate;
  manager.damageRate = level.player.damageRate;
  manager.isSpecialLevel = level.isSpecialLevel;
  manager.positivePoint = MakeSprite("plus");
  manager.negativePoint = MakeSprite("minus");

  // The body starts pink: the colour name is "Pink" from the first frame.
  SceneObject& model = MakeObject(build, "Model", &transform);
  model.GetTransform().SetLocalScale(Vec3(kFigureScale));
  auto& body = model.AddComponent<SkinnedRenderer>();
  body.SetSharedMaterial(colors.pink);
  body.Material();  // its own, which every flash of colour changes, made before the run
  body.figure = FigureLookOf(CharacterAt(Read(build.engine.GetPrefs(), keys::kCharacterIndex)));
  model.AddComponent<Animator>(AnimatorController::Player());
  model.AddComponent<PlayerAnimationController>();

  // The game lifts the point from 5.75 to 6.5 in its parent's units; a smaller frame puts that
  // just above the head of our figure instead of high up near the camera, where a grown
  // player's point ended up at the edge of the screen.
  SceneObject& pointFrame = MakeObject(build, "PointFrame", &transform);
  pointFrame.GetTransform().SetLocalScale(Vec3(kPointFrameScale));
  auto& point = MakeObject(build, "Point", &pointFrame.GetTransform(), Vec3(0, 5.75f, 0))
                    .AddComponent<SpriteRenderer>();
  point.worldSize = Vec2(1.4f, 1.4f);
  point.color = Color(1, 1, 1, 0);

  manager.crown = AddCrown(build, transform, FigureTop(body.figure) * kFigureScale + 0.05f);

  const Vec3 chest(0, 1.6f, 0);
  manager.greenEffect = Effect(build, transform, "GreenEffect", ParticleKind::Sparkle,
                               CrowdColor(colours::kGreen), 3, chest);
  manager.pinkEffect = Effect(build, transform, "PinkEffect", ParticleKind::Sparkle,
                              CrowdColor(colours::kPink), 3, chest);
  manager.yellowEffec = Effect(build, transform, "YellowEffect", ParticleKind::Sparkle,
                               CrowdColor(colours::kYellow), 3, chest);
  const Color hit{1, 0.95f, 0.7f, 1};
  manager.rightPunchEffect =
      Effect(build, transform, "RightPunchEffect", ParticleKind::Burst, hit, 1.5f, {0.5f, 2, 0.5f});
  manager.leftPunchEffect =
      Effect(build, transform, "LeftPunchEffect", ParticleKind::Burst, hit, 1.5f, {-0.5f, 2, 0.5f});
  manager.kickPunchEffect =
      Effect(build, transform, "KickPunchEffect", ParticleKind::Burst, hit, 2, {0, 1, 0.6f});
  manager.speedEffect = Effect(build, transform, "SpeedEffect", ParticleKind::SpeedLines,
                               colors::kWhite, 5, chest, true);
  manager.lavaEffect = Effect(build, transform, "LavaEffect", ParticleKind::Lava,
                              Color(1, 0.45f, 0.1f, 1), 2.5f, Vec3(0), true);

  build.player = manager;
  build.playerObject = root;
}

}  // namespace thumparo
