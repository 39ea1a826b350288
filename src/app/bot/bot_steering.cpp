// How the bot steers: the track's table read once a level, the pieces it still counts each
// frame, the lanes it weighs against them and the drag that takes the player there.
#include <algorithm>
#include <cmath>

#include "app/bot/bot.h"
#include "level/game_master.h"
#include "level/player_controller.h"
#include "level/player_manager.h"
#include "level_ui/in_game.h"
#include "platform/core/engine.h"
#include "platform/input/pointer_input.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"

namespace thumparo {

namespace {

// How far beyond a gate the bot counts the members that gate leads to, when no gate comes first.
constexpr float kGateLooksAhead = 90;

bool Present(const Footprint& piece) {
  return piece.object && piece.object->ActiveInHierarchy();
}

bool Acts(const Ref<Collider>& trigger) {
  return trigger && trigger->Enabled();
}

}  // namespace

// The bot takes a moving obstacle's reach from its trigger's box as it stands when the bot first
// looks, one frame into the level, rather than from the table's build-time figure: its weighing
// was tuned on that measure, and the runs it plays keep to it.
Bot::Hazard Bot::HazardOf(const Footprint& piece) {
  Hazard hazard{piece};
  Footprint& seen = hazard.piece;
  const Bounds bounds = piece.trigger ? WorldBounds(*piece.trigger) : piece.box;
  switch (piece.sweep) {
    case Sweep::Fixed:
    case Sweep::ButtonGate:
      break;
    case Sweep::Disc:
      seen.reach = 0;
      for (const float value : {bounds.min.x - seen.pivot.x, bounds.max.x - seen.pivot.x,
                                bounds.min.z - seen.pivot.z, bounds.max.z - seen.pivot.z})
        seen.reach = std::max(seen.reach, std::abs(value));
      break;
    case Sweep::Slide:
      seen.pivot = Vec3(bounds.min.x, 0, 0);
      seen.reach = (bounds.max.x - bounds.min.x) / 2;
      break;
    case Sweep::Swing:
      seen.reach = bounds.max.y - bounds.min.y;
      break;
  }
  const bool disc = piece.sweep == Sweep::Disc;
  // With a unit or its reach to spare, should it move more than its kind says.
  const float spare = std::max(1.0f, seen.reach);
  hazard.z0 = (disc ? seen.pivot.z - seen.reach : bounds.min.z) - spare;
  hazard.z1 = (disc ? seen.pivot.z + seen.reach : bounds.max.z) + spare;
  return hazard;
}

void Bot::ReadTrack() {
  for (auto* list : {&members_, &diamonds_, &gates_, &walls_, &lava_, &buttons_}) list->clear();
  hazards_.clear();
  const TrackFootprints* table = master_ ? master_->GetComponent<TrackFootprints>() : nullptr;
  const std::span<const Footprint> pieces =
      table ? std::span<const Footprint>(table->pieces) : std::span<const Footprint>();
  for (const Footprint& piece : pieces) {
    switch (piece.kind) {
      case FootprintKind::Member:
        members_.push_back(piece);
        break;
      case FootprintKind::Diamond:
        diamonds_.push_back(piece);
        break;
      case FootprintKind::Gate:
        gates_.push_back(piece);
        break;
      case FootprintKind::Wall:
        walls_.push_back(piece);
        break;
      case FootprintKind::Lava:
        lava_.push_back(piece);
        break;
      case FootprintKind::Button:
        buttons_.push_back(piece);
        break;
      case FootprintKind::Obstacle:
        hazards_.push_back(HazardOf(piece));
        break;
    }
  }
  memberIndex_.Build(members_);
  diamondIndex_.Build(diamonds_);
  // Room for every piece the level holds, so steering never grows its lists mid-run.
  ahead_.reserve(pieces.size());
  lanes_.Reserve(pieces.size());
}

Runner Bot::RunnerNow() const {
  const PlayerManager& player = *PlayerManager::instance;
  Runner runner;
  runner.at = player.GetTransform().Position();
  runner.forwardSpeed = PlayerController::instance->forwardSpeed;
  runner.size = player.mySize.x;
  runner.color = player.myColor;
  // The careless bot takes every member for one of its colour, as it does during the rainbow.
  runner.rainbow = Careless() || (InGame::instance && InGame::instance->powerUpFilled);
  runner.careless = Careless();
  return runner;
}

int Bot::GateGain(const Footprint& gate) const {
  const PlayerManager& player = *PlayerManager::instance;
  const float z = gate.at.z;
  // Members count up to the next gate.
  float nextGate = z + kGateLooksAhead;
  for (const Footprint& other : gates_)
    if (other.at.z > z + 1 && other.at.z < nextGate) nextGate = other.at.z;
  int gain = 0;
  // Each member counts alike, so in any order.
  for (const ZIndex::Entry& entry : memberIndex_.Range(z, nextGate)) {
    const Footprint& member = members_[entry.second];
    if (!Present(member)) continue;
    if (member.at.z < z || member.at.z > nextGate) continue;
    if (ColorsMatch(member.color, gate.color)) ++gain;
    if (ColorsMatch(member.color, player.myColor)) --gain;
  }
  return gain;
}

void Bot::SightPieces(const Runner& runner) {
  const PlayerManager& player = *PlayerManager::instance;
  const float z = runner.at.z;
  const float reachZ = ReachZ(runner);
  ahead_.clear();
  const auto sight = [this](const Footprint& piece) -> Sighting& {
    Sighting& seen = ahead_.emplace_back();
    seen.kind = piece.kind;
    seen.sweep = piece.sweep;
    seen.at = piece.at;
    seen.box = piece.box;
    seen.pivot = piece.pivot;
    seen.reach = piece.reach;
    seen.slideTo = piece.slideTo;
    seen.color = piece.color;
    return seen;
  };
  // A member or diamond reaches 0.6 either side of where it stands; the window takes a unit more
  // on each side, and the scoring decides.
  const float from = z - 2 - 0.6f - 1;
  const float to = reachZ + 0.6f + 1;
  for (const uint32_t index : memberIndex_.Window(from, to))
    if (Present(members_[index])) sight(members_[index]);
  for (const uint32_t index : diamondIndex_.Window(from, to))
    if (Present(diamonds_[index])) sight(diamonds_[index]);
  for (const Footprint& gate : gates_) {
    // Out of reach it adds nothing: its gain is not worked out.
    if (!Acts(gate.trigger) || !InReach(gate.box, runner)) continue;
    Sighting& seen = sight(gate);
    seen.runnersColor = gate.colorName == player.myColorName;
    if (!runner.rainbow && !seen.runnersColor) seen.gain = GateGain(gate);
  }
  if (!runner.careless) {
    for (const Footprint& wall : walls_)
      if (wall.trigger && wall.firstBrick && wall.firstBrick->isKinematic) sight(wall);
    for (const Footprint& pool : lava_)
      if (pool.trigger) sight(pool);
  }
  for (const Footprint& button : buttons_)
    if (button.trigger && (!button.gateLeaf || button.gateLeaf->Enabled())) sight(button);
  for (const Hazard& hazard : hazards_) {
    const Footprint& piece = hazard.piece;
    if (hazard.z1 < z - 2 || hazard.z0 > reachZ) continue;  // out of reach, wherever it turns
    if (piece.sweep == Sweep::ButtonGate || !Acts(piece.trigger) ||
        !piece.trigger->Object().ActiveInHierarchy())
      continue;
    Sighting& seen = sight(piece);
    // A moving obstacle is wherever its trigger is now; a disc is its hub and reach alone.
    if (piece.sweep != Sweep::Disc) seen.box = WorldBounds(*piece.trigger);
  }
}

void Bot::Steer() {
  const Runner runner = RunnerNow();
  SightPieces(runner);
  lanes_.Score(ahead_, runner);
  const float x = runner.at.x;
  target_ = lanes_.Pick(x, target_);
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
