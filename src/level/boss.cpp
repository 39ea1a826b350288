/*
 * Runs the boss's side of the final fight and its flight afterwards. OnFrame() lets FightStep()
 * choose an attack and AnimationStep() turn the chosen state into an animator trigger; the hit
 * itself arrives later through the player's delayed TakingDamage. The two punchNow flags pass the
 * turn between the fighters, and count remembers which punch is next. Other code starts the fight
 * by setting myActionState, and the flight runs from ActivateRagDoll() through OnPhysicsStep().
 */
#include "level/boss.h"

#include <limits>

#include "foundation/game_essentials.h"
#include "foundation/sound_haptic_manager.h"
#include "level/camera_follow.h"
#include "level/crown.h"
#include "level/fight_impact.h"
#include "level/game_master.h"
#include "level/level_display.h"
#include "level/player_controller.h"
#include "level/player_manager.h"
#include "level/point_cube.h"
#include "level/points_grade.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/render/animator.h"
#include "platform/render/particle_effect.h"
#include "platform/render/skinned_renderer.h"

namespace thumparo {

namespace {

using PlayerAnimation = PlayerManager::PlayerAnimationState;

constexpr float kAttackEvery = 4;
constexpr float kHitLandsAfter = 0.7f;
constexpr double kForEver = std::numeric_limits<double>::infinity();
// Values of count; its initial 2 makes the first punch a left one.
constexpr int kLeftPunchNext = 2;
constexpr int kRightPunchNext = 3;
constexpr int kKicked = 4;

}  // namespace

// Operations are found by these strings, so a renamed method must keep its string or have the
// callers changed too.
void Boss::DeclareOperations(Operations<Boss>& ops) {
  ops.Add("TakingDamage", &Boss::TakingDamage);
  ops.Add("ActivateRagDoll", &Boss::ActivateRagDoll);
  ops.Add("RagDoll_On", &Boss::RagDoll_On);
  ops.Add("SettingBossPositionByPlayerPosition", &Boss::SettingBossPositionByPlayerPosition);
}

const char* Boss::TriggerFor(AnimationState state) {
  switch (state) {
    case AnimationState::Idle:
      return "Idle";
    case AnimationState::ToAttack:
      return "ToAttack";
    case AnimationState::Hurt:
      return "Hurt";
    case AnimationState::Attack_Left:
      return "Attack_Left";
    case AnimationState::Attack_right:
      return "Attack_Right";
    case AnimationState::Attack_Kick:
      return "Attack_Kick";
    case AnimationState::Dead:
      return "Dead";
    case AnimationState::Win:
      return "Win";
  }
  // Reached by a number outside the enum; AnimationStep() then fires nothing.
  return nullptr;
}

void Boss::OnCreate() {
  instance = this;
  mySize = GetTransform().LocalScale();
  // Health is fixed from the scale at creation and does not follow later scaling: a scale of (2,
  // 2, 2) has length 3.46, so a mulRate of 10 gives 34.6.
  myHealth = mulRate * glm::length(mySize);
  rb = GetComponent<Body>();
  myCollider = GetComponent<Collider>();
  myCrown = GetComponentInChildren<Crown>();
  myAnimator = GetComponentInChildren<Animator>();
  skmr = GetComponentInChildren<SkinnedRenderer>();
}

void Boss::OnFirstFrame() {
  gm = GameMaster::instance;
  myActionState = ActionState::None;
  RandomColor();
}

void Boss::RandomColor() {
  const int i = GetRandom().Range(0, static_cast<int>(allColors.size()));
  // at(): colour lists of different lengths are a scene error, not a read past the end.
  const Color body = allColors.at(static_cast<size_t>(i));
  // One index serves both lists, so entry i of each must belong together: blue at 0 goes with dark
  // blue at 0.
  const Color dark = allDarkColors.at(static_cast<size_t>(i));
  const MaterialRef& material = skmr->Material();
  material->SetColor(body);
  material->SetColor(kShadowColor, Color(dark.r, dark.g, dark.b, 1));
}

void Boss::OnFrame() {
  // While time stands still (a pause, a hit-stop) the boss neither counts down nor attacks.
  if (myActionState != ActionState::Fighting || GetTime().frameTime <= 0) return;
  // The attack is chosen first, so its trigger fires in the same frame.
  FightStep();
  AnimationStep();
}

void Boss::FightStep() {
  // The timer runs down on every frame of the fight, also while an attack is in flight.
  timeLimit -= GetTime().frameTime;
  // The timer goes on below zero while the turn is closed: if the flags open 5 s after an attack,
  // it stands near -1 and the boss strikes at once.
  if (StopFighting() || timeLimit > 0) return;
  timeLimit = kAttackEvery;
  PlayerManager& player = *gm->playerManager;
  // Equality counts as the last hit: a health of 10 against a damageRate of 10 brings the kick.
  if (!(player.myHealth > player.damageRate)) {
    // The next hit ends the player: it is a kick.
    punchNow = false;
    count = kKicked;
    currentAnimationState = AnimationState::Attack_Kick;
    player.Invoke("TakingDamage", kHitLandsAfter);
    return;
  }
  if (count == kRightPunchNext) {
    currentAnimationState = AnimationState::Attack_right;
    count = kLeftPunchNext;
  } else if (count == kLeftPunchNext) {
    currentAnimationState = AnimationState::Attack_Left;
    count = kRightPunchNext;
  } else {
    return;  // after the kick (or any other count) no more punches
  }
  punchNow = false;
  player.Invoke("TakingDamage", kHitLandsAfter);
}

// Changes nothing, whatever the name suggests: true means that the boss may not attack at this
// moment.
bool Boss::StopFighting() {
  const PlayerManager& player = *gm->playerManager;
  const bool mayAttack = player.myPAS != PlayerAnimation::Win &&
                         player.myPAS != PlayerAnimation::Dead && punchNow &&
                         player.playerController->punchNow;
  return !mayAttack;
}

void Boss::AnimationStep() {
  // A trigger fires on a change of state, so a second Hurt straight after a first fires none.
  if (currentAnimationState == PreviousAnimationState) return;
  if (const char* trigger = TriggerFor(currentAnimationState)) myAnimator->SetTrigger(trigger);
  PreviousAnimationState = currentAnimationState;
}

void Boss::TakingDamage() {
  // The punch count picks the side of the effect: 1 left, 0 right, anything else the middle.
  const int punches = gm->playerManager->playerController->PunchesCount;
  if (punches == 1)
    punchEffect_Left->Play();
  else if (punches == 0)
    punchEffect_Right->Play();
  else
    punchEffect_Middle->Play();
  gm->gameEssentials->SHM->Feel(Feedback::BlowLanded);
  gm->cameraFollow->StartSequence("CameraShake");
  if (FightImpact* impact = FightImpact::instance.Get(); impact && skmr)
    impact->Landed(*skmr, damageRate);
  myHealth -= damageRate;
  LevelDisplay& display = *LevelDisplay::instance;
  // Called after the health is lowered, so the display can read the new value.
  display.BossHealthHandler();
  if (myHealth <= 0) {
    myCrown->AcivateRigidbody();
    skmr->reaction.Feel(FigureMood::Dizzy, GetTime().time, kForEver);
    gm->playerManager->skmr->reaction.Feel(FigureMood::Grin, GetTime().time, kForEver);
    // myActionState is not changed here: OnFrame() must still see Fighting to fire the Dead
    // trigger.
    currentAnimationState = AnimationState::Dead;
    display.ReachedTheEnd();
  } else {
    currentAnimationState = AnimationState::Hurt;
  }
  gm->playerManager->playerController->punchNow = true;
}

void Boss::ActivateRagDoll() {
  activateRagDoll = true;
  if (FightImpact* impact = FightImpact::instance.Get()) impact->BossTookOff();
  // No ladder to land on: the beaten boss stays where it fell.
  const PointCube* landing = gm->pointsGrade->LandingStep(gm->kickPower);
  endPos = landing ? landing->GetTransform().Position() : GetTransform().Position();
}

// The physics step serves as the fraction: at 0.02 s each call covers 0.02 of the way still left,
// so the flight slows down as it nears endPos.
void Boss::OnPhysicsStep() {
  if (!activateRagDoll) return;
  const Vec3 p = GetTransform().Position();
  rb->MovePosition(SlerpVectors(p, endPos, GetTime().physicsStep));
}

// Limp figure and animated model are separate objects, so the mood is copied across before the
// swap.
void Boss::RagDoll_On() {
  // The body that flies off is still the beaten boss, seeing stars.
  if (SkinnedRenderer* limp = ragDoll->GetComponentInChildren<SkinnedRenderer>(true))
    limp->reaction = skmr->reaction;
  ragDoll->SetActive(true);
  boss->SetActive(false);
  ragDollRB->isKinematic = true;
  // Leaving Fighting stops the attack timer and the animation triggers in OnFrame().
  myActionState = ActionState::RagDoll;
}

// Applies to a player whose x scale is 1.4 or less. Each call moves the boss one more unit along
// -z, so it is meant for one call per fight, before the camera takes its viewpoint.
void Boss::SettingBossPositionByPlayerPosition() {
  PlayerManager& player = *gm->playerManager;
  if (player.GetTransform().LocalScale().x > 1.4f) return;
  Transform& transform = GetTransform();
  transform.SetPosition(transform.Position() - Vec3(0, 0, 1));
  gm->cameraFollow->stationaryObj->SetEulerAngles(smallPlayerView);
  player.damageRate = 0.5f;
}

}  // namespace thumparo
