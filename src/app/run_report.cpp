/*
 * Reports a level as timed text lines by looking at the game's objects once a frame and comparing
 * them with what was noted the frame before. OnLateFrame() surveys the level anew when the
 * GameMaster changes, then watches the crowd, the pickups and hazards, the fight after the finish,
 * and last the end. Events are printed on a change, so the remembered state must be reset in
 * StartWatching() and updated only after the comparison. EndLevel() prints the outcome and stops
 * the watching until the next survey.
 */
#include "app/run_report.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "foundation/colour_names.h"
#include "level/boss.h"
#include "level/bricks.h"
#include "level/button_gate.h"
#include "level/button_gate_press.h"
#include "level/color_point.h"
#include "level/crown.h"
#include "level/enemy.h"
#include "level/game_master.h"
#include "level/player_collision.h"
#include "level/player_controller.h"
#include "level/player_manager.h"
#include "level/point_cube.h"
#include "level/points_grade.h"
#include "level_ui/in_game.h"
#include "level_ui/ui_manager.h"
#include "platform/core/engine.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"

namespace thumparo {

namespace {

std::string Fixed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// How long a completed level waits for the beaten boss to come down on the ladder.
constexpr double kLandingWait = 6;

// A missing collider counts as not off, so an object the level lacks gives no event.
bool ColliderOff(const Ref<Collider>& collider) {
  return collider && !collider->Enabled();
}

// The colour name of a crowd member, by the player's colour materials.
const char* ColorNameOf(const Color& color, const PlayerManager& player) {
  // The first matching material wins and a null one is passed over; a colour that fits none of
  // them prints as "?".
  if (player.greenMat && ColorsMatch(color, player.greenMat->Color())) return colours::kGreen;
  if (player.pinkMat && ColorsMatch(color, player.pinkMat->Color())) return colours::kPink;
  if (player.yellowMat && ColorsMatch(color, player.yellowMat->Color())) return colours::kYellow;
  return "?";
}

}  // namespace

void RunReport::StartWatching() {
  survey_ = LevelSurvey::Of(GetEngine());
  sceneName_ = GetEngine().ActiveSceneName();
  startTime_ = GetTime().time;
  ended_ = false;
  // The flag lists run parallel to the survey's lists, index for index. Members start as active,
  // so one already switched off at the first look is still reported.
  memberActive_.assign(survey_.members.size(), true);
  membersSeen_ = false;
  // Pairs of object address and crowd index, sorted by address so that WatchCrowd() can find a
  // changed object by binary search.
  memberPlaces_.clear();
  for (size_t i = 0; i < survey_.members.size(); ++i)
    if (const Ref<Enemy>& member = survey_.members[i])
      memberPlaces_.emplace_back(&member->Object(), i);
  std::sort(memberPlaces_.begin(), memberPlaces_.end());
  changedObjects_.reserve(Engine::kActiveSelfChangesKept);
  changedMembers_.reserve(Engine::kActiveSelfChangesKept);
  gateOpen_.assign(survey_.gates.size(), false);
  wallBurst_.assign(survey_.walls.size(), false);
  buttonPressed_.assign(survey_.buttons.size(), false);
  diamonds_ = 0;
  onLava_ = false;
  // If the collision's TimeLimit() stood higher than this at the first look, a lava tick would be
  // printed that never happened.
  lavaTimer_ = 0.5f;
  rainbow_ = false;
  crashed_ = stopped_ = finished_ = false;
  playerTurn_ = bossTurn_ = false;
  playerHealth_ = bossHealth_ = 0;
  bossHits_ = 0;
  bossDown_ = playerDown_ = false;
  bossDownAt_ = 0;
}

void RunReport::Event(const char* format, ...) {
  // Written into a buffer of its own and out in one piece: a line allocates nothing.
  int length = std::snprintf(line_.data(), line_.size(), "t=%.2f ", GetTime().time - startTime_);
  std::va_list args;
  va_start(args, format);
  // vsnprintf returns the length the text wanted, not what fitted, hence the clamp below. With a
  // 256-byte buffer a long line is cut to 254 characters, the newline takes index 254 over the
  // terminator, and 255 bytes go out.
  length += std::vsnprintf(line_.data() + length, line_.size() - static_cast<size_t>(length) - 1,
                           format, args);
  va_end(args);
  length = std::min(length, static_cast<int>(line_.size()) - 2);
  line_[static_cast<size_t>(length)] = '\n';
  out_->write(line_.data(), length + 1);
}

void RunReport::EndLevel(const std::string& outcome) {
  // The first outcome stands: a time-out reported after a win prints nothing.
  if (ended_) return;
  ended_ = true;
  lastOutcome_ = outcome;
  *out_ << "level " << sceneName_ << ": " << outcome << "\n";
}

void RunReport::TimedOut() {
  EndLevel("failed: timed out");
}

void RunReport::OnLateFrame() {
  // A different GameMaster restarts the watch, not a different scene name, so replaying the same
  // scene with a new one gets a report of its own.
  if (GameMaster::instance && survey_.master != GameMaster::instance) StartWatching();
  if (!survey_.master || ended_ || !PlayerManager::instance) return;
  // The order matters: WatchEnd() reads crashed_ and bossDown_, which the watchers before it set
  // in the same frame. It also sets finished_, so the fight is first watched one frame after the
  // finish.
  WatchCrowd();
  WatchPickupsAndHazards();
  if (finished_) WatchFight();
  WatchEnd();
}

void RunReport::WatchCrowd() {
  const bool rainbow = InGame::instance && InGame::instance->powerUpFilled;
  const uint64_t changes = GetEngine().ActiveSelfChanges();
  changedObjects_.clear();
  // The whole crowd is looked at on a level's first frame and whenever the engine cannot list the
  // changes since the last mark.
  if (!membersSeen_ || !GetEngine().ActiveSelfChangedSince(activeSelfChanges_, changedObjects_)) {
    for (size_t i = 0; i < survey_.members.size(); ++i) LookAtMember(i, rainbow);
  } else {
    // Only the members whose own flag changed, in the order of the crowd as a look at all goes.
    changedMembers_.clear();
    for (const SceneObject* object : changedObjects_) {
      // Index 0 makes this the smallest pair for the object, so the search lands on its entry if
      // it has one. Objects outside the crowd fail the test below.
      const auto place = std::lower_bound(memberPlaces_.begin(), memberPlaces_.end(),
                                          std::make_pair(object, size_t{0}));
      if (place != memberPlaces_.end() && place->first == object)
        changedMembers_.push_back(place->second);
    }
    std::sort(changedMembers_.begin(), changedMembers_.end());
    // An object may be listed more than once. Sorting puts repeats side by side, as unique needs:
    // 7, 2, 7 becomes 2, 7.
    changedMembers_.erase(std::unique(changedMembers_.begin(), changedMembers_.end()),
                          changedMembers_.end());
    for (const size_t i : changedMembers_) LookAtMember(i, rainbow);
  }
  membersSeen_ = true;
  activeSelfChanges_ = changes;
  if (rainbow != rainbow_) Event("rainbow power-up %s", rainbow ? "on" : "off");
  // Set only after the looks, because LookAtMember() also needs last frame's value: a member met
  // in the frame the power-up ends still counts as +1.
  rainbow_ = rainbow;
}

void RunReport::LookAtMember(size_t index, bool rainbow) {
  const PlayerManager& player = *PlayerManager::instance;
  const Ref<Enemy>& member = survey_.members[index];
  const bool active = member && member->Object().ActiveSelf();
  // Going inactive is what counts as being met. A member whose reference has gone null prints
  // nothing, but is marked inactive below.
  if (memberActive_[index] && !active && member) {
    // The power-up may have started with this very member.
    const bool counted = rainbow || rainbow_ || ColorsMatch(member->myColor, player.myColor);
    const bool crowned = player.crown && player.crown->Object().ActiveSelf();
    Event("crowd %s (%s) size %.2f%s", counted ? "+1" : "-1", ColorNameOf(member->myColor, player),
          player.mySize.x, crowned ? " crown on" : "");
  }
  memberActive_[index] = active;
}

void RunReport::WatchPickupsAndHazards() {
  const GameMaster& gm = *survey_.master;
  // Catches up one by one: with 3 reported, a count of 5 and a total of 105, it prints diamond 4
  // (total 104) and diamond 5 (total 105).
  while (diamonds_ < gm.diamondsCount) {
    ++diamonds_;
    // Several in one frame: each with the total it made.
    Event("diamond %d (total %d)", diamonds_, gm.totalDiamonds - (gm.diamondsCount - diamonds_));
  }

  for (size_t i = 0; i < survey_.gates.size(); ++i) {
    const Ref<ColorPoint>& gate = survey_.gates[i];
    const bool open = gate && ColliderOff(survey_.gateColliders[i]);
    if (open && !gateOpen_[i]) Event("gate %s", gate->myColor.c_str());
    gateOpen_[i] = open;
  }

  const PlayerManager& player = *PlayerManager::instance;
  for (size_t i = 0; i < survey_.walls.size(); ++i) {
    const Ref<Bricks>& wall = survey_.walls[i];
    // The first brick stands for the whole wall, which counts as burst once that brick is no
    // longer kinematic.
    const bool burst =
        wall && !wall->brickss.empty() && wall->brickss[0] && !wall->brickss[0]->isKinematic;
    if (burst && !wallBurst_[i]) Event("wall size %.2f", player.mySize.x);
    wallBurst_[i] = burst;
  }

  if (const Ref<PlayerCollision> collision = PlayerCollision::instance) {
    const bool onLava = collision->OnLava();
    if (onLava && !onLava_) Event("lava on");
    // The timer goes back up only when a tick has just shrunk the player.
    if (collision->TimeLimit() > lavaTimer_ + 1e-4f) Event("lava tick size %.2f", player.mySize.x);
    if (!onLava && onLava_) Event("lava off");
    onLava_ = onLava;
    lavaTimer_ = collision->TimeLimit();
  }

  for (size_t i = 0; i < survey_.buttons.size(); ++i) {
    const Ref<D_Button>& button = survey_.buttons[i];
    // A crash into a leaf switches its collider off too: the gate opened only if pressed.
    const bool pressed = button && button->Pressed() && button->obstacle_d &&
                         ColliderOff(Ref<Collider>(button->obstacle_d->oc1));
    if (pressed && !buttonPressed_[i]) Event("button opens the gate");
    buttonPressed_[i] = pressed;
  }

  const bool crashed = player.myPAS == PlayerManager::PlayerAnimationState::Dead &&
                       player.myPCS == PlayerManager::PlayerControllerState::None;
  if (crashed && !crashed_) {
    // Where, so a designer trying a level finds the obstacle.
    const Vec3 at = player.GetTransform().Position();
    Event("crash into an obstacle at x %.2f z %.2f", at.x, at.z);
  }
  // Follows the player's state each frame instead of staying set, so WatchEnd() names the reason
  // for a failure from the current frame.
  crashed_ = crashed;
}

void RunReport::WatchEnd() {
  if (ColliderOff(survey_.stopPoint) && !stopped_) {
    stopped_ = true;
    Event("stop point");
  }
  if (ColliderOff(survey_.finish) && !finished_) {
    finished_ = true;
    Event("finish");
    // Starting values for WatchFight(). Left at 0, the first blow would be missed, since a fall
    // from 100 to 80 is not below 0.
    playerHealth_ = PlayerManager::instance->myHealth;
    if (const Ref<Boss> boss = survey_.master->boss) bossHealth_ = boss->myHealth;
  }
  const Ref<LevelOutcome> ui = survey_.master->uiManager;
  // A negative outcome is a failure and is settled before any win. A crash is named ahead of lost
  // health.
  if (ui && ui->Outcome() < 0) {
    const PlayerManager& player = *PlayerManager::instance;
    EndLevel(crashed_               ? "failed: crashed into an obstacle"
             : player.myHealth <= 0 ? "failed: beaten by the boss"
                                    : "failed");
    return;
  }
  const Ref<Boss> boss = survey_.master->boss;
  const Ref<PointsGrade> ladder = survey_.master->pointsGrade;
  // A win needs bossDown_, which only WatchFight() sets, so the boss must have been seen at no
  // health after the finish.
  if (!boss || !bossDown_ || !ladder) return;
  const PointCube* landing = ladder->LandingStep(survey_.master->kickPower);
  // The boss's collider being off is the sign that he has landed. A step with "1" before the dot
  // and "4" after it is labelled X1.4.
  if (landing && boss->myCollider && !boss->myCollider->Enabled()) {
    const std::string label = "X" + landing->beforeDot + "." + landing->afterDot;
    Event("boss lands on %s", label.c_str());
    EndWon("ladder " + label);
    return;
  }
  // Completed, and no step to come down on (or none reached in good time).
  if (ui && ui->Outcome() > 0 && (!landing || GetTime().time - bossDownAt_ > kLandingWait))
    EndWon(landing ? "ladder not reached" : "no ladder");
}

// Gives a line such as "won (ladder X1.4, boss hits 3, player health 40.00)".
void RunReport::EndWon(const std::string& ladder) {
  EndLevel("won (" + ladder + ", boss hits " + std::to_string(bossHits_) + ", player health " +
           Fixed(PlayerManager::instance->myHealth) + ")");
}

void RunReport::WatchFight() {
  const PlayerManager& player = *PlayerManager::instance;
  const Ref<Boss> boss = survey_.master->boss;
  const Ref<PlayerController> controller = PlayerController::instance;
  if (!boss || !controller) return;
  using PlayerState = PlayerManager::PlayerAnimationState;
  using BossState = Boss::AnimationState;
  // An attack closes the attacker's turn flag; the hit that lands opens it again.
  if (playerTurn_ && !controller->punchNow)
    Event("player %s", player.myPAS == PlayerState::Attack_Kick ? "kick" : "punch");
  // Any state other than the two named prints as a left punch, so a new kind of boss attack needs
  // a case here.
  if (bossTurn_ && !boss->punchNow) {
    Event("boss %s", boss->currentAnimationState == BossState::Attack_Kick    ? "kick"
                     : boss->currentAnimationState == BossState::Attack_right ? "right punch"
                                                                              : "left punch");
  }
  playerTurn_ = controller->punchNow;
  bossTurn_ = boss->punchNow;
  // Hits are counted as drops in health between two frames, so two blows landing in one frame
  // count as one.
  if (boss->myHealth < bossHealth_) {
    ++bossHits_;
    Event("boss hit (health %.2f)", boss->myHealth);
  }
  if (player.myHealth < playerHealth_) Event("player hit (health %.2f)", player.myHealth);
  bossHealth_ = boss->myHealth;
  playerHealth_ = player.myHealth;
  if (boss->myHealth <= 0 && !bossDown_) {
    bossDown_ = true;
    // WatchEnd() measures the wait for the landing from this moment, so it is noted once and not
    // moved by later frames.
    bossDownAt_ = GetTime().time;
    Event("boss down");
  }
  if (player.myHealth <= 0 && !playerDown_) {
    playerDown_ = true;
    Event("player down");
  }
}

}  // namespace thumparo
