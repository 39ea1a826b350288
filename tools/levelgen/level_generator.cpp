// The track of a generated level, laid beat by beat along z: crowds of the runner's colour with
// wrong-coloured ones beside them, colour gates, hazards with a lane past them, floor buttons,
// one long mixed crowd for the rainbow power-up, and ramps and steps on special levels.
#include "levelgen/level_generator.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "content/level/crowd_span.h"
#include "content/level/level_file.h"
#include "foundation/colour_names.h"
#include "levelgen/level_generator_parts.h"
#include "levelgen/track_check.h"

namespace thumparo {

namespace levelgen {
namespace {

const std::vector<std::string> kColors(colours::kAll.begin(), colours::kAll.end());
constexpr float kFirstPieceZ = 24;
constexpr float kStopToFinish = 10;  // the fight's timing counts on this walk
constexpr float kBodyGap = 2.6f;     // between a right and a wrong group, edge member to member

float Length(const CrowdPiece& group) {
  const float rows = group.layout == CrowdLayout::Row ? 0.0f
                     : group.layout == CrowdLayout::Block
                         ? static_cast<float>((group.count - 1) / group.columns)
                         : static_cast<float>(group.count - 1);
  return rows * group.spacing;
}

class TrackMaker {
 public:
  TrackMaker(int number, uint64_t seed)
      : random_(number, seed),
        number_(number),
        seed_(seed),
        difficulty_(LevelDifficulty(number)),
        special_(number % 4 == 3) {}

  LevelData Make() {
    level_.isSpecialLevel = special_;
    level_.environment = MakeEnvironment(number_, random_);
    const float length = Round(300 + 110 * difficulty_ + random_.Range(-10, 10), 5);
    Collect(false);
    while (z_ < length - 45) NextBeat();
    FinalTest();
    Collect(false, true);
    const float stopZ = std::ceil(std::max(length, z_ + 6) / 5) * 5;
    Add(0, stopZ, StopPointPiece{});
    Add(0, stopZ + kStopToFinish, FinishPiece{});
    Add(0, -40, WaterPiece{220, stopZ + 160});
    std::stable_sort(level_.pieces.begin(), level_.pieces.end(),
                     [](const TrackPiece& a, const TrackPiece& b) { return a.z < b.z; });

    level_.toObtainCrown = 5 + static_cast<int>(std::lround(2 * difficulty_));
    level_.toObtainPowerUp = 8;
    level_.totalCollectablePartner =
        std::max(10, static_cast<int>(std::lround(0.8f * static_cast<float>(good_))));
    TuneFight(level_, difficulty_);
    level_.title = MakeTitle(number_, seed_, Theme());
    return level_;
  }

 private:
  void NextBeat() {
    // Soon after a decent runner has collected enough for the power-up.
    if (!rainbowDone_ && good_ >= 9) return RainbowRun();
    const float gateEvery = 110 - 30 * difficulty_;
    const int maxGates = 1 + static_cast<int>(std::lround(2 * difficulty_));
    if (z_ - lastGateZ_ > gateEvery && good_ >= 6 && gates_ < maxGates) return Gate();
    // Special levels are mostly ramps, steps and dips, two at most one after the other.
    if (special_ && terrainInARow_ < 2 && random_.Chance(0.55f)) return Terrain();
    terrainInARow_ = 0;
    // Hazards between the crowds, more of them and more often one after another further on.
    const bool hazard = (!lastWasHazard_ || random_.Chance(0.2f + 0.7f * difficulty_)) &&
                        random_.Chance(0.7f + 0.3f * difficulty_);
    lastWasHazard_ = hazard;
    if (hazard) return Hazard();
    Collect(random_.Chance(0.5f));
  }

  void Add(float x, float z, PieceSettings settings) {
    level_.pieces.push_back({Round(x, 0.25f), Round(z, 0.5f), std::move(settings)});
  }

  std::string OtherColor(const std::string& than) {
    std::vector<std::string> others;
    for (const std::string& color : kColors)
      if (color != than) others.push_back(color);
    return random_.Pick(others);
  }

  // A group centred as near `x` as the track allows; returns the x it got.
  float Group(CrowdPiece group, float x, float z) {
    const float limit = kTrackHalfWidth - HalfSpan(group);
    x = Round(std::clamp(x, -limit, limit), 0.25f);
    if (std::abs(x) > limit) x -= std::copysign(0.25f, x);
    Add(x, z, std::move(group));
    return x;
  }

  CrowdPiece MakeGroup(const std::string& color, int count) {
    CrowdPiece group;
    group.color = color;
    group.count = count;
    const int shape = random_.Int(0, count >= 5 ? 3 : 2);
    group.layout = shape == 0   ? CrowdLayout::Row
                   : shape == 1 ? CrowdLayout::Column
                   : shape == 2 ? CrowdLayout::Zigzag
                                : CrowdLayout::Block;
    group.spacing = group.layout == CrowdLayout::Row      ? 2.0f
                    : group.layout == CrowdLayout::Zigzag ? 1.5f
                                                          : Round(random_.Range(2.5f, 3.0f), 0.5f);
    // A row of more than four would leave no room beside it: a block instead.
    if (group.layout == CrowdLayout::Row && count > 4) group.layout = CrowdLayout::Block;
    if (group.layout == CrowdLayout::Block) group.spacing = 2;
    return group;
  }

  // Members of the runner's colour, and beside them, more often as the levels go on, as many of
  // a wrong colour, that a careful runner steers round and a careless one runs into.
  void Collect(bool big, bool finalTest = false) {
    const int count = random_.Int(big ? 5 : 3, (big ? 7 : 5) + static_cast<int>(2 * difficulty_));
    CrowdPiece group = MakeGroup(color_, count);
    const float x = Group(group, laneX_ + random_.Range(-4, 4), z_);
    good_ += group.count;
    float end = z_ + Length(group);
    bool beside = false;
    // The sides with room for a wrong group, the roomier first.
    const float sides[] = {x > 0 ? -1.0f : 1.0f, x > 0 ? 1.0f : -1.0f};
    const int wrongGroups = finalTest || random_.Chance(0.55f + 0.4f * difficulty_)
                                ? (random_.Chance(difficulty_ * 0.6f) ? 2 : 1)
                                : 0;
    for (int i = 0; i < wrongGroups; ++i) {
      const int wrongCount = finalTest ? group.count + random_.Int(1, 2)
                                       : std::max(2, random_.Int(group.count - 1, group.count + 1));
      CrowdPiece wrong = MakeGroup(OtherColor(color_), wrongCount);
      if (wrong.layout == CrowdLayout::Row) wrong.count = std::min(wrong.count, 3);
      const float gap = HalfSpan(group) + HalfSpan(wrong) + kBodyGap + 1.2f;
      const float wrongX = Round(x + sides[i] * gap, 0.25f);
      if (std::abs(wrongX) + HalfSpan(wrong) > kTrackHalfWidth) continue;
      const float wrongZ = z_ + Round(random_.Range(-2, 4), 0.5f);
      Add(wrongX, wrongZ, wrong);
      end = std::max(end, wrongZ + Length(wrong));
      beside = true;
    }
    if (!beside && random_.Chance(0.4f))
      Add(Round(sides[0] * random_.Range(5.5f, 6.5f), 0.5f), z_,
          DiamondPiece{random_.Int(3, 5), CrowdLayout::Column, 2.5f});
    laneX_ = x;
    z_ = end + random_.Range(8, 12) - 2 * difficulty_;
  }

  // The last stretch tells a careful runner from a careless one: a block of a wrong colour
  // across the middle, and the runner's colour in the outer lanes.
  void FinalTest() {
    const float z = z_ + 2;
    Add(0, z, CrowdPiece{OtherColor(color_), 9, CrowdLayout::Block, 2, 3});
    const int count = random_.Int(3, 4);
    for (const float side : {-1.0f, 1.0f})
      Add(side * 5.5f, z, CrowdPiece{color_, count, CrowdLayout::Column, 2, 3});
    good_ += count;
    z_ = z + 2 * static_cast<float>(std::max(2, count - 1)) + random_.Range(8, 12);
  }

  void Gate() {
    const float z = z_ + 2;
    color_ = OtherColor(color_);
    Add(0, z, GatePiece{color_, 2 * kTrackHalfWidth});
    lastGateZ_ = z;
    ++gates_;
    z_ = z + 12;
    Collect(true);
  }

  // A long crowd of every colour in four columns, two of them the runner's: during the rainbow
  // power-up every member counts, and without it only the runner's columns are safe.
  void RainbowRun() {
    rainbowDone_ = true;
    const bool highView = !special_ && random_.Chance(0.5f);
    if (highView) Add(0, z_, CameraPiece{true});
    std::vector<std::string> colors = {color_, color_, OtherColor(color_)};
    for (const std::string& color : kColors)
      if (std::find(colors.begin(), colors.end(), color) == colors.end()) colors.push_back(color);
    for (size_t i = colors.size() - 1; i > 0; --i)
      std::swap(colors[i], colors[static_cast<size_t>(random_.Int(0, static_cast<int>(i)))]);
    const int count = random_.Int(6, 8 + static_cast<int>(std::lround(4 * difficulty_)));
    const float spacing = 2.5f;
    const float z = z_ + 5;
    const float columnX[] = {-5.25f, -1.75f, 1.75f, 5.25f};
    for (size_t i = 0; i < 4; ++i) {
      CrowdPiece column{colors[i], count, CrowdLayout::Column, spacing, 3};
      Add(columnX[i], z, column);
      if (colors[i] == color_) good_ += count;
    }
    z_ = z + static_cast<float>(count - 1) * spacing + 10;
    if (highView) {
      Add(0, z_, CameraPiece{false});
      z_ += 6;
    }
  }

  // Special levels: a ramp up or down, or a raised or sunk stretch, with members on it.
  void Terrain() {
    ++terrainInARow_;
    const float z = z_ + 2;
    float length;
    if (random_.Chance(0.55f)) {
      length = Round(random_.Range(14, 24), 1);
      float rise = Round(random_.Range(2, 3 + 2 * difficulty_), 0.5f);
      if (height_ + rise > 6 || (height_ > 2 && random_.Chance(0.6f))) rise = -rise;
      height_ += rise;
      Add(0, z, RampPiece{length, rise});
    } else {
      length = Round(random_.Range(8, 14), 1);
      float step = Round(random_.Range(0.4f, 0.8f), 0.1f);
      if (random_.Chance(0.5f)) step = -step;  // a dip
      Add(0, z, StepPiece{step, length});
    }
    const int count = random_.Int(3, 4);
    CrowdPiece group{color_, count, CrowdLayout::Column,
                     Round(length / static_cast<float>(count + 1), 0.5f), 3};
    laneX_ = Group(group, laneX_ + random_.Range(-3, 3), z + 2);
    good_ += count;
    if (random_.Chance(0.5f))
      Add(Round(laneX_ > 0 ? laneX_ - 3.5f : laneX_ + 3.5f, 0.5f), z + 2,
          DiamondPiece{random_.Int(3, 5), CrowdLayout::Column, 2.5f});
    z_ = z + length + random_.Range(6, 9);
  }

  // A hazard (two, side by side, further on) far enough after the last one to react to, with
  // a reward in the lane past it.
  void Hazard() {
    const HazardKind kind = PickHazard(random_, difficulty_, special_);
    ++hazardKinds_[kind];
    std::vector<TrackPiece> pieces;
    std::vector<Lane> lanes;
    float z0 = 0;
    float z1 = 0;
    const float widest = 2.6f - 1.4f * difficulty_;
    for (int attempt = 0; attempt < 30; ++attempt) {
      pieces = {MakeHazard(random_, difficulty_, kind, 0)};
      if (kind != HazardKind::Button && kind != HazardKind::Sliding &&
          kind != HazardKind::Swinging && random_.Chance(0.6f * difficulty_)) {
        const HazardKind other = random_.Chance(0.5f) ? HazardKind::Wall : HazardKind::Lava;
        pieces.push_back(MakeHazard(random_, difficulty_, other, pieces[0].x > 0 ? -1.0f : 1.0f));
      }
      if (kind == HazardKind::Button) {
        const float x = pieces[0].x;
        lanes = {{x - 1.5f, x + 1.5f}};
        break;
      }
      LevelData probe;
      probe.pieces = pieces;
      const std::vector<HazardArea> areas = HazardAreas(probe);
      lanes = FreeLanes(areas);
      z0 = 1e9f;
      z1 = -1e9f;
      for (const HazardArea& area : areas) {
        z0 = std::min(z0, area.z0);
        z1 = std::max(z1, area.z1);
      }
      float best = -1;
      for (const Lane& lane : lanes) best = std::max(best, lane.x1 - lane.x0);
      if (best >= widest) break;
      lanes.clear();
    }
    if (lanes.empty()) return Collect(false);
    // Room to steer to the next way past from whichever way past the last hazard a runner took,
    // so that no way past leads into a trap.
    float shift = 0;
    for (const Lane& lane : lastLanes_) shift = std::max(shift, Shift({lane}, lanes));
    const float room = RoomToReact(shift) + random_.Range(1, 8 - 6 * difficulty_);
    const float z = Round(std::max(z_ - z0, lastPassageEnd_ + room - z0) + 0.25f, 0.5f);
    for (TrackPiece& piece : pieces) Add(piece.x, z, piece.settings);
    const Lane* way = &lanes[0];
    for (const Lane& lane : lanes)
      if (lane.x1 - lane.x0 > way->x1 - way->x0) way = &lane;
    const float wayX = Round((way->x0 + way->x1) / 2, 0.25f);
    lastLanes_ = lanes;
    laneX_ = wayX;
    if (kind == HazardKind::Button) {
      const float gateZ = std::get<ButtonPiece>(pieces[0].settings).gateZ;
      lastPassageEnd_ = z;
      // Members between the button and its gate, for running over it.
      Group(CrowdPiece{color_, 3, CrowdLayout::Column, 3, 3}, wayX, z + 4);
      good_ += 3;
      z_ = z + gateZ + 4;
      return;
    }
    lastPassageEnd_ = z + z1;
    const float from = z + z0 + 1;
    const int count = std::max(1, static_cast<int>((z1 - z0 - 2) / 2.5f));
    if (random_.Chance(0.6f))
      Add(wayX, from, DiamondPiece{count, CrowdLayout::Column, 2.5f});
    else if (random_.Chance(0.6f)) {
      Group(CrowdPiece{color_, std::min(count, 3), CrowdLayout::Column, 2.5f, 3}, wayX, from);
      good_ += std::min(count, 3);
    }
    z_ = z + z1 + random_.Range(3, 6);
  }

  std::string Theme() const {
    static const char* const kHills[] = {"Hills", "Dunes", "Ridges", "Valleys"};
    if (special_) return kHills[(number_ / 4) % 4];
    HazardKind most = HazardKind::Wall;
    int best = -1;
    for (const auto& [kind, count] : hazardKinds_)
      if (count > best) {
        best = count;
        most = kind;
      }
    return ThemeOf(most, number_);
  }

  Random random_;
  int number_;
  uint64_t seed_;
  float difficulty_;
  bool special_;
  LevelData level_;
  std::string color_ = colours::kPink;
  float z_ = kFirstPieceZ;
  float laneX_ = 0;  // where the runner is expected to be
  int good_ = 0;     // members of the runner's colour on its way
  bool rainbowDone_ = false;
  int terrainInARow_ = 0;
  bool lastWasHazard_ = false;
  float height_ = 0;  // of the ground, after the ramps so far
  float lastGateZ_ = 0;
  int gates_ = 0;
  // The last hazard or button: what a runner steers from to the next.
  std::vector<Lane> lastLanes_{{0, 0}};
  float lastPassageEnd_ = 0;
  std::map<HazardKind, int> hazardKinds_;
};

}  // namespace
}  // namespace levelgen

float LevelDifficulty(int number) {
  const float span = static_cast<float>(kLastGeneratedLevel - kFirstGeneratedLevel);
  return std::clamp(static_cast<float>(number - kFirstGeneratedLevel) / span, 0.0f, 1.0f);
}

LevelData GenerateLevel(int number, uint64_t seed) {
  if (number < 1 || number > 999)
    throw std::invalid_argument("level number " + std::to_string(number) + " is outside 1 to 999");
  return levelgen::TrackMaker(number, seed).Make();
}

}  // namespace thumparo
