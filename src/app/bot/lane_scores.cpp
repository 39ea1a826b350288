#include "app/bot/lane_scores.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace thumparo {

namespace {

// The runner and the track.
constexpr float kHorizon = 2.2f;   // seconds ahead the bot looks
constexpr float kBehind = 2;       // units behind the runner a piece can still be touched
constexpr float kLaneEdge = 7.0f;  // lanes from -kLaneEdge to kLaneEdge: the track is 15 wide
constexpr float kLaneStep = 0.25f;
constexpr float kBodyReach = 0.8f;  // of its size, how far the runner's body reaches either side

// What the pieces are worth.
// A member of the runner's colour: the runner grows by one; worth a little detour.
constexpr float kGoodMember = 10;
// A wrong one shrinks it by one and breaks the combo: a little worse than a good one is good.
constexpr float kWrongMember = -12;
// A diamond buys power-ups later, but does not grow the runner.
constexpr float kDiamond = 3;
// A gate is worth this for each member of its colour beyond it, less each of the runner's...
constexpr float kGatePerMember = 6;
// ...up to ten members either way: past that the bot will not miss a gate for members.
constexpr float kGateCap = 60;
// A standing wall shrinks the runner by a few members.
constexpr float kWall = -9;
// Lava shrinks it on entry and for as long as it stands in it: worse the longer the pool.
constexpr float kLava = -12;
constexpr float kLavaPerUnit = -2.5f;
// The gate beyond a floor button spans the track: the button is the only way on, worth more
// than an obstacle as near is bad.
constexpr float kButton = 1500;
// An obstacle ends the run: worse than anything else the lane could hold.
constexpr float kDeadly = -1000;

// Weighing by nearness.
constexpr float kUrgency = 0.5f;  // seconds: an obstacle this far ahead weighs half
// Units kept clear of an obstacle's area either side: its box turns and swings by steps.
constexpr float kDangerMargin = 0.6f;
// A swinging bar's end, and its hinge, are this thick.
constexpr float kSwingBar = 0.5f;
// Half widths aimed at: the middle of a good member or a diamond, well clear of a wrong one,
// and the middle of a floor button.
constexpr float kGoodHalf = 0.4f;
constexpr float kWrongHalf = 0.8f;
constexpr float kDiamondHalf = 0.4f;
constexpr float kButtonHalf = 0.3f;
// A member or diamond reaches this far along the track either side of where it stands.
constexpr float kStandingDepth = 0.6f;

// A little loyalty to the lane already chosen, and to where the runner is, keeps the bot from
// dithering between lanes of nearly equal scores.
constexpr float kAcross = 0.3f;
constexpr float kLoyalty = 0.4f;

}  // namespace

float ReachZ(const Runner& runner) {
  return runner.at.z + kHorizon * std::max(1.0f, runner.forwardSpeed);
}

bool InReach(const Bounds& box, const Runner& runner) {
  return !(box.max.z < runner.at.z - kBehind || box.min.z > ReachZ(runner));
}

LaneScores::LaneScores() {
  for (float lane = -kLaneEdge; lane <= kLaneEdge + 1e-3f && count_ < kRoom; lane += kLaneStep)
    lanes_[count_++] = lane;
}

void LaneScores::Reserve(size_t sightings) {
  items_.reserve(sightings);
  passing_.reserve(sightings);
}

void LaneScores::Score(std::span<const Sighting> ahead, const Runner& runner) {
  Weigh(ahead, runner);
  Pass(runner);
  Sum();
}

void LaneScores::Weigh(std::span<const Sighting> ahead, const Runner& runner) {
  const float reachZ = ReachZ(runner);
  items_.clear();
  const auto add = [&](const Bounds& bounds, float value, bool urgent) {
    if (!InReach(bounds, runner)) return;
    items_.push_back({bounds.min.x, bounds.max.x, bounds.min.z, bounds.max.z, value, urgent});
  };
  // Beyond the next gate the colours count differently; the gate's own value covers them.
  float nextGate = reachZ;
  for (const Sighting& gate : ahead)
    if (gate.kind == FootprintKind::Gate && gate.at.z > runner.at.z - 1)
      nextGate = std::min(nextGate, gate.at.z);
  // Walls and lava shrink the runner; the careless bot does not mind them.
  const bool mindsShrinking = !runner.careless;
  for (const Sighting& seen : ahead) {
    switch (seen.kind) {
      case FootprintKind::Member: {
        const Vec3 at = seen.at;
        if (at.z > nextGate && !runner.rainbow) break;
        const bool good = runner.rainbow || ColorsMatch(seen.color, runner.color);
        const float half = good ? kGoodHalf : kWrongHalf;
        add({at - Vec3(half, 0, kStandingDepth), at + Vec3(half, 0, kStandingDepth)},
            good ? kGoodMember : kWrongMember, false);
        break;
      }
      case FootprintKind::Diamond:
        add({seen.at - Vec3(kDiamondHalf, 0, kStandingDepth),
             seen.at + Vec3(kDiamondHalf, 0, kStandingDepth)},
            kDiamond, false);
        break;
      case FootprintKind::Gate: {
        if (runner.rainbow || seen.runnersColor) break;
        const float value =
            std::clamp(kGatePerMember * static_cast<float>(seen.gain), -kGateCap, kGateCap);
        if (value != 0) add(seen.box, value, false);
        break;
      }
      case FootprintKind::Wall:
        if (mindsShrinking) add(seen.box, kWall, false);
        break;
      case FootprintKind::Lava:
        if (mindsShrinking)
          add(seen.box, kLava + kLavaPerUnit * (seen.box.max.z - seen.box.min.z), false);
        break;
      case FootprintKind::Button: {
        // Aim for the middle of the button.
        Bounds bounds = seen.box;
        const float middle = (bounds.min.x + bounds.max.x) / 2;
        bounds.min.x = middle - kButtonHalf;
        bounds.max.x = middle + kButtonHalf;
        add(bounds, kButton, true);
        break;
      }
      case FootprintKind::Obstacle: {
        Bounds bounds = seen.box;
        switch (seen.sweep) {
          case Sweep::Fixed:
            break;
          case Sweep::ButtonGate:
            continue;  // the button is the way past it
          case Sweep::Disc:
            // A disc is its hub and reach alone, wherever the blade has turned.
            bounds.min = seen.pivot - Vec3(seen.reach);
            bounds.max = seen.pivot + Vec3(seen.reach);
            break;
          case Sweep::Slide:
            bounds.min.x = std::min(bounds.min.x, seen.pivot.x);
            bounds.max.x = std::max(bounds.max.x, seen.slideTo + seen.reach);
            break;
          case Sweep::Swing:
            bounds.min.x = std::min(bounds.min.x, seen.pivot.x - seen.reach - kSwingBar);
            bounds.max.x = std::max(bounds.max.x, seen.pivot.x + kSwingBar);
            break;
        }
        bounds.min.x -= kDangerMargin;
        bounds.max.x += kDangerMargin;
        add(bounds, kDeadly, true);
        break;
      }
    }
  }
}

// What of each item the lanes share, worked out once a frame rather than once a lane.
void LaneScores::Pass(const Runner& runner) {
  at_ = runner.at;
  const float speed = std::max(1.0f, runner.forwardSpeed);
  radius_ = kBodyReach * runner.size;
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

void LaneScores::Sum() {
  const size_t count = count_;
  for (size_t i = 0; i < count; ++i) fromRunner_[i] = lanes_[i] - at_.x;
  scores_.fill(0.0f);
  // Where the runner is while it passes an item, sliding towards lane i at finger speed. It
  // grows with i, so the lanes whose runner touches the item at one moment are one run of lanes,
  // found by halving; each lane then adds what it meets in the items' order.
  const auto x = [&](size_t i, float sideways) {
    return at_.x + std::clamp(fromRunner_[i], -sideways, sideways);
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
  const float radius = radius_;
  for (const Passing& item : passing_) {
    // The lanes that touch it at one of the three moments: up to three runs, joined.
    std::array<std::pair<size_t, size_t>, 3> runs;
    size_t runCount = 0;
    for (const float sideways : item.sideways) {
      const size_t begin =
          firstLane(item.x0 - radius, [&](size_t i) { return x(i, sideways) + radius > item.x0; });
      const size_t end = firstLane(item.x1 + radius,
                                   [&](size_t i) { return !(x(i, sideways) - radius < item.x1); });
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

float LaneScores::Pick(float x, float target) const {
  float best = target;
  float bestScore = -1e30f;
  for (size_t i = 0; i < count_; ++i) {
    const float lane = lanes_[i];
    const float score =
        scores_[i] - kAcross * std::abs(lane - x) - kLoyalty * std::abs(lane - target);
    if (score > bestScore) {
      bestScore = score;
      best = lane;
    }
  }
  return best;
}

}  // namespace thumparo
