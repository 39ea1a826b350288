/*
 * Holds the player's size, fight health, colour and animation state and shows their changes on the
 * body. A size step goes through SetSize, which derives health from the new scale, and then
 * refreshes the crown; growth may also start the rainbow. Steps tint the body briefly, and a
 * delayed BackToNormalColor repaints it from mainColor and shadowColor, or from raindowMat while
 * rainbowBody is set. In the fight TakingDamage lowers myHealth directly and leaves the size
 * alone. OnFrame passes myPAS on to the animation controller, so other code changes the animation
 * by writing myPAS.
 */
#include "level/player_manager.h"

#include <limits>

#include "foundation/colour_names.h"
#include "foundation/game_essentials.h"
#include "foundation/sound_haptic_manager.h"
#include "level/boss.h"
#include "level/camera_follow.h"
#include "level/crown.h"
#include "level/fight_impact.h"
#include "level/game_master.h"
#include "level/level_display.h"
#include "level/player_animation_controller.h"
#include "level/player_collision.h"
#include "level/player_controller.h"
#include "level/simple_movement.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/render/particle_effect.h"
#include "platform/render/skinned_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_runner.h"
#include "platform/ui/image.h"

namespace thumparo {

namespace {

// Growing from size 1 to size 2 in these steps alone takes 50 members.
constexpr float kRainbowStep = 0.02f;
constexpr float kPointRise = 0.35f;
constexpr float kFlashSeconds = 0.1f;
// How long the face shows a step, and how far the body springs at one.
constexpr double kMoodSeconds = 0.6;
constexpr float kGrowthStretch = 0.14f;
constexpr float kShrinkSquash = -0.12f;
constexpr double kForEver = std::numeric_limits<double>::infinity();

// The limits hold whatever the steps: a rainbow step of 0.02 leaves the size off the grid of the
// normal step, and a size tested only for landing exactly on a limit would pass it and shrink
// through zero. A size at or beyond a limit on every axis counts as at it.
bool AtOrAbove(const Vec3& size, const Vec3& limit) {
  // Needs all three axes: (2, 2, 1.9) is not yet at a limit of 2, so z may still grow while
  // SetSize holds x and y.
  return size.x >= limit.x && size.y >= limit.y && size.z >= limit.z;
}

bool AtOrBelow(const Vec3& size, const Vec3& limit) {
  return size.x <= limit.x && size.y <= limit.y && size.z <= limit.z;
}

}  // namespace

void PlayerManager::DeclareOperations(Operations<PlayerManager>& ops) {
  // Delayed calls find their method by these names: BackToNormalColor is invoked from this class,
  // TakingDamage by the boss.
  ops.Add("IncreaseTheSize", &PlayerManager::IncreaseTheSize);
  ops.Add("DecreaseTheSize", &PlayerManager::DecreaseTheSize);
  ops.Add("SetMyColor", &PlayerManager::SetMyColor);
  ops.Add("TakingDamage", &PlayerManager::TakingDamage);
  ops.Add("CrownHandler", &PlayerManager::CrownHandler);
  ops.Add("BackToNormalColor", &PlayerManager::BackToNormalColor);
}

void PlayerManager::OnCreate() {
  instance = this;
  pointsSpr = GetComponentInChildren<SpriteRenderer>(true);
  skmr = GetComponentInChildren<SkinnedRenderer>(true);
  // The body's starting colours become the normal look that flashes return to until a colour gate
  // replaces them.
  const MaterialRef body = BodyMaterial();
  myColor = body->Color();
  mySize = GetTransform().LocalScale();
  mainColor = body->Color();
  shadowColor = body->GetColor(kShadowColor);
  playerCollision = GetComponent<PlayerCollision>();
  playerController = GetComponent<PlayerController>();
  playerAnimationController = GetComponentInChildren<PlayerAnimationController>(true);
  if (isSpecialLevel) simpleMovement = GetComponent<SimpleMovement>();
}

void PlayerManager::OnFirstFrame() {
  gm = GameMaster::instance;
  myColorName = colours::kPink;
  myPAS = PlayerAnimationState::Idle;
  myPCS = PlayerControllerState::None;
  // Both limits are zero until these lines run, and SetSize would clamp a size to nothing before
  // then.
  maxSize = Vec3(2, 2, 2);
  minSize = Vec3(1, 1, 1);
  // With mulRate 1, size (1, 1, 1) gives a health of about 1.73 and (2, 2, 2) about 3.46, so full
  // growth from the smallest size doubles it.
  myHealth = totalGainedHealth = glm::length(mySize) * mulRate;
  crown->Deactive();
}

void PlayerManager::OnFrame() {
  playerAnimationController->currentAnimationState = myPAS;
}

MaterialRef PlayerManager::BodyMaterial() const {
  return skmr->Material();
}

// Clamps axis by axis, so 1.95 plus a step of 0.1 ends on 2. It also refills myHealth from the
// size, so a call during the fight would wipe out the damage taken.
void PlayerManager::SetSize(Vec3 size) {
  mySize = glm::clamp(size, minSize, maxSize);
  GetTransform().SetLocalScale(mySize);
  myHealth = totalGainedHealth = glm::length(mySize) * mulRate;
}

// The point sprite and the grin come before the limit test, so a member that joins at full size
// still gets an answer.
void PlayerManager::IncreaseTheSize() {
  PointGained();
  const double now = GetTime().time;
  skmr->reaction.Feel(FigureMood::Grin, now, kMoodSeconds);
  if (AtOrAbove(mySize, maxSize)) return;
  const bool rainbow = LevelDisplay::instance->powerUpFilled;
  SetSize(mySize + (rainbow ? Vec3(kRainbowStep) : increaseRate));
  skmr->reaction.Bounce(now, kGrowthStretch);
  CrownHandler();
  // Must come before the flash: it may swap the body material, and BodyMaterial below then tints
  // the new one rather than the one just taken off.
  PowerUp_Activation();
  BodyMaterial()->SetColor(kShadowColor, mainColor);
  Invoke("BackToNormalColor", kFlashSeconds);
}

void PlayerManager::DecreaseTheSize() {
  PointLosed();
  SettingDecreasingColor();
  // Scheduled before the limit test, so the dark tint is also undone when the player is already at
  // the smallest size and the method returns early.
  Invoke("BackToNormalColor", kFlashSeconds);
  const double now = GetTime().time;
  skmr->reaction.Feel(FigureMood::Wince, now, kMoodSeconds);
  if (AtOrBelow(mySize, minSize)) return;
  // Always the normal step, also during the rainbow power-up.
  SetSize(mySize - increaseRate);
  skmr->reaction.Bounce(now, kShrinkSquash);
  CrownHandler();
}

// Shrinking tints the main colour, while growing tints the shadow colour. A name outside these
// three leaves the body untinted.
void PlayerManager::SettingDecreasingColor() {
  if (myColorName == colours::kGreen)
    BodyMaterial()->SetColor(darkGreen);
  else if (myColorName == colours::kPink)
    BodyMaterial()->SetColor(darkPink);
  else if (myColorName == colours::kYellow)
    BodyMaterial()->SetColor(darkYellow);
}

// Tests rainbowBody when it runs, not when it was scheduled, so a flash that overlaps the
// rainbow's start or end still finishes on the right look.
void PlayerManager::BackToNormalColor() {
  const MaterialRef body = BodyMaterial();
  // While the rainbow runs, the body's normal look is the rainbow's own.
  if (rainbowBody) {
    body->SetColor(kShadowColor, raindowMat->GetColor(kShadowColor));
    body->SetColor(raindowMat->Color());
    return;
  }
  body->SetColor(kShadowColor, shadowColor);
  body->SetColor(mainColor);
}

void PlayerManager::TakeOffRainbow() {
  // Cleared so that a flash still pending repaints the plain colours instead of the rainbow's.
  rainbowBody = false;
  skmr->SetMaterial(pinkMat);
  const MaterialRef body = BodyMaterial();
  body->SetColor(myColor);
  // Pink's own shadow would shade a green or yellow player magenta for the rest of the level.
  body->SetColor(kShadowColor, shadowColor);
}

void PlayerManager::PointGained() {
  ShowPoint(positivePoint);
}

void PlayerManager::PointLosed() {
  ShowPoint(negativePoint);
}

void PlayerManager::ShowPoint(const SpriteRef& sprite) {
  SpriteRenderer& point = *pointsSpr;
  TweenRunner& tweens = GetEngine().GetTweens();
  // Only the fade stops; a rise still running on the transform goes on.
  tweens.Kill(TweenTarget(point), false);
  // The previous fade may have left the sprite transparent, and one still running would go on
  // dimming the new sprite, hence the kill above.
  point.color.a = 1;
  point.GetTransform().SetLocalPosition(Vec3(0, 5.75f, 0));
  point.sprite = sprite;
  // The sprite climbs 0.75 units, from 5.75 to 6.5, in the same 0.35 s in which it fades out.
  tweens.LocalMoveY(point.GetTransform(), 6.5f, kPointRise).SetEase(Ease::Flash);
  // Copied from the present colour, so the tween changes alpha and keeps the tint.
  Color faded = point.color;
  faded.a = 0;
  tweens.SpriteColor(point, faded, kPointRise).SetEase(Ease::Flash);
}

// An unknown name leaves the material as it is but is still stored; SetMyColor then keeps the
// colours already in use.
void PlayerManager::ChangeTheColor(const std::string& colorname) {
  if (colorname == colours::kGreen)
    skmr->SetMaterial(greenMat);
  else if (colorname == colours::kPink)
    skmr->SetMaterial(pinkMat);
  else if (colorname == colours::kYellow)
    skmr->SetMaterial(yellowMat);
  myColorName = colorname;
  SetMyColor();
}

// Takes the compared colour and the shadow from the named material without touching the renderer,
// which is why it can also run during the rainbow.
void PlayerManager::SetMyColor() {
  const MaterialRef* named = myColorName == colours::kGreen    ? &greenMat
                             : myColorName == colours::kPink   ? &pinkMat
                             : myColorName == colours::kYellow ? &yellowMat
                                                               : nullptr;
  if (named) {
    // Yellow can be the last case without a test, because named is null for names other than the
    // three.
    const Ref<ParticleEffect>& effect = myColorName == colours::kGreen  ? greenEffect
                                        : myColorName == colours::kPink ? pinkEffect
                                                                        : yellowEffec;
    effect->Play();
    myColor = (*named)->Color();
    shadowColor = (*named)->GetColor(kShadowColor);
  }
  mainColor = myColor;
  LevelDisplay::instance->partnerImg->color = myColor;
}

// Reaching the threshold is enough: with toObtainCrown 5, four partners hide the crown and five
// show it.
void PlayerManager::CrownHandler() {
  if (gm->partnersCount < gm->toObtainCrown)
    crown->Deactive();
  else
    crown->Activate();
}

void PlayerManager::PowerUp_Activation() {
  // An exact match starts the rainbow on the step that reaches the count, not again on later steps
  // above it.
  if (gm->partnersPowerUpCount != gm->toObtainPowerUp) return;
  LevelDisplay::instance->RaindowPowerUp();
  skmr->SetMaterial(raindowMat);
  rainbowBody = true;
  speedEffect->Play();
}

// Lands one blow of the boss. boss.count selects the effect: 3 for the right punch, 2 for the
// left, other values for the kick.
void PlayerManager::TakingDamage() {
  Boss& boss = *gm->boss;
  if (boss.count == 3)
    rightPunchEffect->Play();
  else if (boss.count == 2)
    leftPunchEffect->Play();
  else
    kickPunchEffect->Play();
  gm->cameraFollow->StartSequence("CameraShake");
  gm->gameEssentials->SHM->Feel(Feedback::BlowTaken);
  if (FightImpact* impact = FightImpact::instance.Get(); impact && skmr)
    impact->Landed(*skmr, damageRate);
  myHealth -= damageRate;
  LevelDisplay::instance->PlayerHealthHandler();
  // Exactly zero counts as beaten: with health 3 and damageRate 1, the first two blows hurt and
  // the third ends the fight.
  if (myHealth <= 0) {
    crown->AcivateRigidbody();
    skmr->reaction.Feel(FigureMood::Dizzy, GetTime().time, kForEver);
    myPAS = PlayerAnimationState::Dead;
    boss.skmr->reaction.Feel(FigureMood::Grin, GetTime().time, kForEver);
    boss.currentAnimationState = Boss::AnimationState::Win;
    gm->uiManager->LevelFailed();
  } else {
    myPAS = PlayerAnimationState::Hurt;
  }
  // This is one of the two turn flags StopFighting checks. It is set after a deadly blow too, but
  // the Dead state still bars an attack.
  Boss::instance->punchNow = true;
}

}  // namespace thumparo
