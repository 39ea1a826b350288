// How the bot steers: the areas its obstacles sweep, the lanes it weighs against what lies
// ahead, and the drag that takes the player there.
#include <algorithm>
#include <cmath>

#include "app/bot/bot.h"
#include "level/bricks.h"
#include "level/button_gate.h"
#include "level/button_gate_press.h"
#include "level/color_point.h"
#include "level/diamond.h"
#include "level/enemy.h"
#include "level/obstacles.h"
#include "level/player_controller.h"
#include "level/player_manager.h"
#include "level/rotator.h"
#include "level_ui/in_game.h"
#include "platform/core/engine.h"
#include "platform/input/pointer_input.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/renderer.h"

namespace thumparo {

namespace {

constexpr float kSideSpeed = 14;   // units per second a quick finger moves the player sideways
constexpr float kHorizon = 2.2f;   // seconds ahead the bot looks
constexpr float kLaneEdge = 7.0f;  // lanes from -kLaneEdge to kLaneEdge
constexpr float kLaneStep = 0.25f;
constexpr float kDeadly = -1000;
constexpr float kUrgency = 0.5f;  // seconds: an obstacle this far ahead weighs half
constexpr float kButton = 1500;   // weighed like an obstacle, by how soon it comes
constexpr float kDangerMargin = 0.6f;
constexpr float kSlideEnd = 8.5f;  // where sliding obstacles turn back

template <class T>
T* InAncestors(const SceneObject& object) {
  for (const SceneObject* at = &object; at; at = at->Parent())
    if (T* found = at->GetComponent<T>()) return found;
  return nullptr;
}

bool Active(const Component* component) {
  return component && component->Object().ActiveInHierarchy();
}

}  // namespace

void Bot::SurveyHazards() {
  hazards_.clear();
  for (const Ref<Collider>& collider : survey_.obstacles) {
    Hazard hazard;
    hazard.collider = collider;
    const Bounds bounds = WorldBounds(*collider);
    const SceneObject& object = collider->Object();
    const Rotator* rotator = InAncestors<Rotator>(object);
    const Obstacles* mover = InAncestors<Obstacles>(object);
    const Obstacle_D* swing = InAncestors<Obstacle_D>(object);
    if (rotator || (mover && mover->rotateNow)) {
      // A turning blade sweeps a disc about its hub.
      hazard.kind = Hazard::Kind::Disc;
      hazard.pivot = (rotator ? rotator->GetTransform() : *mover->obj).Position();
      for (const float value : {bounds.min.x - hazard.pivot.x, bounds.max.x - hazard.pivot.x,
                                bounds.min.z - hazard.pivot.z, bounds.max.z - hazard.pivot.z})
        hazard.reach = std::max(hazard.reach, std::abs(value));
    } else if (mover && mover->dir == "x") {
      hazard.kind = Hazard::Kind::Slide;
      hazard.pivot = Vec3(bounds.min.x, 0, 0);
      hazard.reach = (bounds.max.x - bounds.min.x) / 2;
    } else if (swing && swing->otherCollider && swing->ob1) {
      // A bar hanging from its pivot swings out to the left, as far as it is long.
      hazard.kind = Hazard::Kind::Swing;
      hazard.pivot = swing->ob1->Position();
      hazard.reach = bounds.max.y - bounds.min.y;
    } else if (swing) {
      hazard.kind = Hazard::Kind::ButtonGate;
    }
    // With a unit or its reach to spare, should it move more than its kind says.
    const float spare = std::max(1.0f, hazard.reach);
    hazard.z0 = hazard.kind == Hazard::Kind::Disc ? hazard.pivot.z - hazard.reach : bounds.min.z;
    hazard.z1 = hazard.kind == Hazard::Kind::Disc ? hazard.pivot.z + hazard.reach : bounds.max.z;
    hazard.z0 -= spare;
    hazard.z1 += spare;
    hazards_.push_back(hazard);
  }
}

float Bot::GateValue(const std::string& color, float z) const {
  const PlayerManager& player = *PlayerManager::instance;
  if (color == player.myColorName) return 0;
  // Worth it when more of its colour than of ours stand beyond it, before the next gate.
  float nextGate = z + 90;
  for (const Ref<ColorPoint>& gate : survey_.gates) {
    if (!gate) continue;
    const float gateZ = gate->GetTransform().Position().z;
    if (gateZ > z + 1 && gateZ < nextGate) nextGate = gateZ;
  }
  const MaterialRef& theirs = color == "Green"    ? player.greenMat
                              : color == "Yellow" ? player.yellowMat
                                                  : player.pinkMat;
  int gain = 0;
  // Each member counts alike, so in any order.
  for (const ZIndex::Entry& entry : members_.Range(z, nextGate)) {
    const Ref<Enemy>& member = survey_.members[entry.second];
    if (!Active(member.Get())) continue;
    const float memberZ = member->GetTransform().Position().z;
    if (memberZ < z || memberZ > nextGate) continue;
    if (theirs && ColorsMatch(member->myColor, theirs->Color())) ++gain;
    if (ColorsMatch(member->myColor, player.myColor)) --gain;
  }
  return std::clamp(6.0f * static_cast<float>(gain), -60.0f, 60.0f);
}

void Bot::ItemsAhead() {
  const PlayerManager& player = *PlayerManager::instance;
  const float z = player.GetTransform().Position().z;
  const float reachZ = z + kHorizon * std::max(1.0f, PlayerController::instance->forwardSpeed);
  // The careless bot takes every member for one of its colour, as it does during the rainbow.
  const bool rainbow = Careless() || (InGame::instance && InGame::instance->powerUpFilled);
  std::vector<Item>& items = items_;
  items.clear();
  auto add = [&](const Bounds& bounds, float value, bool urgent) {
    if (bounds.max.z < z - 2 || bounds.min.z > reachZ) return;
    items.push_back({bounds.min.x, bounds.max.x, bounds.min.z, bounds.max.z, value, urgent});
  };
  // Beyond the next gate the colours count differently; the gate's own value covers them.
  float nextGate = reachZ;
  for (size_t i = 0; i < survey_.gates.size(); ++i) {
    const Ref<ColorPoint>& gate = survey_.gates[i];
    const Collider* collider = gate ? survey_.gateColliders[i].Get() : nullptr;
    const float gateZ = gate ? gate->GetTransform().Position().z : 0;
    if (collider && collider->Enabled() && gateZ > z - 1) nextGate = std::min(nextGate, gateZ);
  }
  // A member or diamond reaches 0.6 either side of where it stands; the window takes a unit more
  // on each side, and `add` decides.
  const float from = z - 2 - 0.6f - 1;
  const float to = reachZ + 0.6f + 1;
  for (const uint32_t index : members_.Window(from, to)) {
    const Ref<Enemy>& member = survey_.members[index];
    if (!Active(member.Get())) continue;
    const Vec3 at = member->GetTransform().Position();
    if (at.z > nextGate && !rainbow) continue;
    const bool good = rainbow || ColorsMatch(member->myColor, player.myColor);
    // Aim at the middle of a member; keep well clear of a wrong one.
    const float half = good ? 0.4f : 0.8f;
    add({at - Vec3(half, 0, 0.6f), at + Vec3(half, 0, 0.6f)}, good ? 10.0f : -12.0f, false);
  }
  for (const uint32_t index : diamonds_.Window(from, to)) {
    const Ref<Diamond>& diamond = survey_.diamonds[index];
    if (!Active(diamond.Get())) continue;
    const Vec3 at = diamond->GetTransform().Position();
    add({at - Vec3(0.4f, 0, 0.6f), at + Vec3(0.4f, 0, 0.6f)}, 3, false);
  }
  for (size_t i = 0; i < survey_.gates.size() && !rainbow; ++i) {
    const Ref<ColorPoint>& gate = survey_.gates[i];
    const Collider* collider = gate ? survey_.gateColliders[i].Get() : nullptr;
    if (!collider || !collider->Enabled()) continue;
    // Out of reach it adds nothing: its value is not worked out.
    const Bounds& bounds = BoundsOf(*collider, gateBoxes_[i]);
    if (bounds.max.z < z - 2 || bounds.min.z > reachZ) continue;
    const float value = GateValue(gate->myColor, gate->GetTransform().Position().z);
    if (value != 0) add(bounds, value, false);
  }
  // Walls and lava shrink the player; the careless bot does not mind them.
  const bool mindsShrinking = !Careless();
  for (size_t i = 0; i < survey_.walls.size(); ++i) {
    const Ref<Bricks>& wall = survey_.walls[i];
    if (!mindsShrinking || !wall || wall->brickss.empty() || !wall->brickss[0] ||
        !wall->brickss[0]->isKinematic)
      continue;
    if (const Collider* collider = ColliderOf(*wall, wallColliders_[i]))
      add(BoundsOf(*collider, wallBoxes_[i]), -9, false);
  }
  for (size_t i = 0; i < survey_.lava.size(); ++i) {
    const Ref<Collider>& lava = survey_.lava[i];
    if (!mindsShrinking || !lava) continue;
    const Bounds& bounds = BoundsOf(*lava, lavaBoxes_[i]);
    add(bounds, -12 - 2.5f * (bounds.max.z - bounds.min.z), false);
  }
  for (size_t i = 0; i < survey_.buttons.size(); ++i) {
    const Ref<D_Button>& button = survey_.buttons[i];
    if (!button || !button->obstacle_d) continue;
    const Ref<MeshCollider>& leaf = button->obstacle_d->oc1;
    const bool closed = !leaf || leaf->Enabled();
    if (!closed) continue;
    if (const Collider* collider = ColliderOf(*button, buttonColliders_[i])) {
      Bounds bounds = BoundsOf(*collider, buttonBoxes_[i]);
      // Aim for the middle of the button.
      const float middle = (bounds.min.x + bounds.max.x) / 2;
      bounds.min.x = middle - 0.3f;
      bounds.max.x = middle + 0.3f;
      // The gate beyond spans the track: the button is the only way on, worth more than an
      // obstacle as near, and the bot leaves the gate itself out of its hazards.
      add(bounds, kButton, true);
    }
  }
  for (const Hazard& hazard : hazards_) {
    if (hazard.z1 < z - 2 || hazard.z0 > reachZ) continue;  // out of reach, wherever it turns
    if (!hazard.collider || !hazard.collider->Enabled() ||
        !hazard.collider->Object().ActiveInHierarchy() || hazard.kind == Hazard::Kind::ButtonGate)
      continue;
    // A disc is its hub and reach alone: the blade's own box, wherever it has turned, is not
    // needed.
    Bounds bounds;
    if (hazard.kind != Hazard::Kind::Disc) bounds = WorldBounds(*hazard.collider);
    switch (hazard.kind) {
      case Hazard::Kind::AsIs:
      case Hazard::Kind::ButtonGate:
        break;
      case Hazard::Kind::Disc:
        bounds.min = hazard.pivot - Vec3(hazard.reach);
        bounds.max = hazard.pivot + Vec3(hazard.reach);
        break;
      case Hazard::Kind::Slide:
        bounds.min.x = std::min(bounds.min.x, hazard.pivot.x);
        bounds.max.x = std::max(bounds.max.x, kSlideEnd + hazard.reach);
        break;
      case Hazard::Kind::Swing:
        bounds.min.x = std::min(bounds.min.x, hazard.pivot.x - hazard.reach - 0.5f);
        bounds.max.x = std::max(bounds.max.x, hazard.pivot.x + 0.5f);
        break;
    }
    bounds.min.x -= kDangerMargin;
    bounds.max.x += kDangerMargin;
    add(bounds, kDeadly, true);
  }
}

// What of each item the lanes share, worked out once a frame rather than once a lane.
void Bot::PassItems() {
  const PlayerManager& player = *PlayerManager::instance;
  at_ = player.GetTransform().Position();
  const float speed = std::max(1.0f, PlayerController::instance->forwardSpeed);
  radius_ = 0.8f * player.mySize.x;
  passing_.clear();
  for (const Item& item : items_) {
    const float t0 = std::max(0.0f, (item.z0 - radius_ - at_.z) / speed);
    const float t1 = (item.z1 + radius_ - at_.z) / speed;
    if (t1 < 0) continue;
    // A near obstacle weighs most: one further on can still be dodged after it, so a lane that
    // meets an obstacle only later beats one that meets it soon.
    const float weight =
        item.urgent ? item.value * kUrgency / (kUrgency + t0) : item.value / (1 + t0);
    passing_.push_back({item.x0,
                        item.x1,
                        {kSideSpeed * t0, kSideSpeed * ((t0 + t1) / 2), kSideSpeed * t1},
                        weight});
  }
}

void Bot::ScoreLanes() {
  if (laneCount_ == 0)
    for (float lane = -kLaneEdge; lane <= kLaneEdge + 1e-3f && laneCount_ < kLaneRoom;
         lane += kLaneStep)
      lanes_[laneCount_++] = lane;
  const size_t count = laneCount_;
  for (size_t i = 0; i < count; ++i) fromPlayer_[i] = lanes_[i] - at_.x;
  scores_.fill(0.0f);
  // Where the player is while it passes an item, sliding towards lane i at finger speed. It
  // grows with i, so the lanes whose player touches the item at one moment are one run of lanes,
  // found by halving; each lane then adds what it meets in the items' order.
  const auto x = [&](size_t i, float sideways) {
    return at_.x + std::clamp(fromPlayer_[i], -sideways, sideways);
  };
  // The first lane that passes, looked for first where the lanes' even spacing puts it (the
  // lane and the one below tell), and by halving only when the finger's reach bends it away.
  const float lane0 = lanes_[0];
  const auto firstLane = [count, lane0](float nearX, auto passes) {
    // Only a guess: truncation does (the checks below settle the lane).
    const float guess = (nearX - lane0) * (1 / kLaneStep);
    size_t at = count - 1;
    if (!(guess >= 0))
      at = 0;
    else if (guess < static_cast<float>(count - 1))
      at = static_cast<size_t>(guess);
    size_t low = 0;
    size_t high = count;
    if (passes(at)) {
      if (at == 0 || !passes(at - 1)) return at;
      high = at - 1;
    } else {
      if (at + 1 == count || passes(at + 1)) return at + 1;
      low = at + 2;
    }
    while (low < high) {
      const size_t middle = (low + high) / 2;
      if (passes(middle))
        high = middle;
      else
        low = middle + 1;
    }
    return low;
  };
  for (const Passing& item : passing_) {
    // The lanes that touch it at one of the three moments: up to three runs, joined.
    std::array<std::pair<size_t, size_t>, 3> runs;
    size_t runCount = 0;
    for (const float sideways : item.sideways) {
      const size_t begin = firstLane(item.x0 - radius_,
                                     [&](size_t i) { return x(i, sideways) + radius_ > item.x0; });
      const size_t end = firstLane(item.x1 + radius_,
                                   [&](size_t i) { return !(x(i, sideways) - radius_ < item.x1); });
      if (begin < end) runs[runCount++] = {begin, end};
    }
    for (size_t a = 1; a < runCount; ++a)
      for (size_t b = a; b > 0 && runs[b] < runs[b - 1]; --b) std::swap(runs[b], runs[b - 1]);
    size_t next = 0;  // lanes below it have had this item already
    for (size_t r = 0; r < runCount; ++r) {
      const size_t end = runs[r].second;
      for (size_t i = std::max(next, runs[r].first); i < end; ++i) scores_[i] += item.weight;
      next = std::max(next, end);
    }
  }
}

void Bot::Steer() {
  ItemsAhead();
  PassItems();
  ScoreLanes();
  const float x = PlayerManager::instance->GetTransform().Position().x;
  float best = target_;
  float bestScore = -1e30f;
  for (size_t i = 0; i < laneCount_; ++i) {
    const float lane = lanes_[i];
    // A little loyalty to the lane already chosen keeps the bot from dithering.
    const float score = scores_[i] - 0.3f * std::abs(lane - x) - 0.4f * std::abs(lane - target_);
    if (score > bestScore) {
      bestScore = score;
      best = lane;
    }
  }
  target_ = best;
  const float step = kSideSpeed * GetTime().frameTime;
  DragBy(std::clamp(target_ - x, -step, step));
}

void Bot::DragBy(float worldDx) {
  Engine& engine = GetEngine();
  PointerInput& pointer = engine.GetInput();
  const float width = static_cast<float>(engine.ScreenWidth());
  if (!pressing_) {
    // Put the finger down first; the drag starts where it lands.
    pointer_ = Vec2(width / 2, engine.ScreenHeight() * 0.3f);
    pointer.Press(pointer_);
    pressing_ = true;
    return;
  }
  const PlayerController& controller = *PlayerController::instance;
  const float perWidth =
      controller.SpeedMul() * controller.speed * PlayerController::kSteeringFrame;
  const float dx = worldDx / perWidth * width;
  if (pointer_.x + dx < width * 0.05f || pointer_.x + dx > width * 0.95f) {
    // Out of screen: lift the finger, and put it down again in the middle next frame.
    ReleasePointer();
    return;
  }
  pointer_.x += dx;
  pointer.MoveTo(pointer_);
}

}  // namespace thumparo
