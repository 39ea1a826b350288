// The bot that plays a level headless (--autoplay): a component kept across loads that, after
// each frame's work, feeds the pointer for the next frame the way a player's finger would.
//
// Before the run it buys one power level when the diamonds owned reach a price (the cheaper of
// the two, the kick on a tie), pressing and releasing the purchase button where it shows, then
// taps the play button of the screen before the run. During the run it steers by dragging
// (bot_steering.cpp): every frame it scores lanes across the track by what the player would meet
// on the way there (crowd members of its colour, or of any colour during the rainbow power-up,
// diamonds, gates that lead to more of their colour, a floor button whose gate is still closed;
// against wrong colours, walls, lava and, above all, obstacles and the areas they sweep, the
// nearer the worse), picks the best reachable one and drags towards it in small steps. A frame's
// drag moves the player by Δviewport.x × speedMul × speed × smoothed frame time, so the bot turns
// the wanted x step into pixels with that. At the fight it taps whenever a tap can start an
// attack (both turn flags open, the player standing at the fight spot), after a short reaction
// time, as a quick player would.
//
// Once a level is surveyed (at its start), the bot allocates nothing from frame to frame.
//
// The careless style (--autoplay careless) steers the same way but weighs every crowd member as
// one of its colour and sees neither colour gates, walls nor lava; it still dodges obstacles
// and presses floor buttons. It plays as a player who collects badly, so a level it wins is a
// level whose fight asks too little.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "app/bot/level_survey.h"
#include "app/options.h"
#include "platform/core/component.h"
#include "platform/math/math.h"
#include "platform/physics/collider.h"

namespace thumparo {

class Bot : public Component {
 public:
  explicit Bot(AutoplayStyle style = AutoplayStyle::Best) : style_(style) {}

  void OnLateFrame() override;

  // The x the bot steers for now (for benchmarks and tests).
  float TargetX() const { return target_; }

 private:
  // Something on the track the player can run into, as the x and z span it occupies.
  struct Item {
    float x0, x1, z0, z1;
    float value;
    bool urgent;  // obstacles and floor buttons: weighed by how soon they come
  };
  // A collider's world box, kept while its shape and world matrix stay as they were (most of
  // what the bot weighs stands still; WorldBounds is a pure function of these).
  struct BoxCache {
    const Collider* collider = nullptr;
    Mat4 world{0.0f};
    ColliderShape shape;
    Vec3 center{0, 0, 0};
    Bounds bounds;
  };
  static const Bounds& BoundsOf(const Collider& collider, BoxCache& cache);
  // `owner`'s first collider, as GetComponent finds it, kept in `kept` between frames: colliders
  // join an object after those it has, so one kept while it lives is still the first.
  static const Collider* ColliderOf(const Component& owner, Ref<Collider>& kept);

  // An obstacle and the area it sweeps, worked out once per level.
  struct Hazard {
    Ref<Collider> collider;
    // ButtonGate: a leaf of a gate a floor button opens; the bot runs over the button instead.
    enum class Kind { AsIs, Disc, Slide, Swing, ButtonGate } kind = Kind::AsIs;
    Vec3 pivot{0, 0, 0};
    float reach = 0;
    // How far along the track it can reach: it turns, slides or swings across, not along.
    float z0 = 0, z1 = 0;
  };

  void StartLevel();
  void BeforeTheRun();
  bool BuyPowerLevel();
  void TapToStart();
  void TapInFight();
  void TapAt(Vec2 screenPoint);
  void ReleasePointer();

  // An item as every lane sees it: how far a finger takes the player sideways by the time the
  // player meets it, halfway through it and leaves it, and what touching it is worth.
  struct Passing {
    float x0, x1;
    float sideways[3];
    float weight;
  };

  // The crowd members or diamonds of the level by their z (they stand where the level put them),
  // so a frame looks only at those within reach. Window() gives the survey indices of those whose
  // z lies in [from, to], in survey order, as a look at every one of them would meet them;
  // Range() the same by z.
  class ZIndex {
   public:
    using Entry = std::pair<float, uint32_t>;
    template <class List>
    void Build(const List& list);
    const std::vector<uint32_t>& Window(float from, float to);
    std::span<const Entry> Range(float from, float to) const;

   private:
    std::vector<Entry> byZ_;
    std::vector<uint32_t> window_;  // byZ_[begin_, end_)'s indices, in survey order
    size_t begin_ = 0;
    size_t end_ = 0;
  };

  // Steering (bot_steering.cpp). The item lists are kept from frame to frame.
  void SurveyHazards();
  void IndexItems();
  void Steer();
  void ItemsAhead();
  void PassItems();
  float GateValue(const std::string& color, float z) const;
  // The score of every lane, in lanes_ order, into scores_.
  void ScoreLanes();
  void DragBy(float worldDx);

  bool Careless() const { return style_ == AutoplayStyle::Careless; }

  AutoplayStyle style_;
  LevelSurvey survey_;
  std::vector<Hazard> hazards_;
  // By the survey's gates, walls, lava and buttons; hazards move, and are measured afresh.
  std::vector<BoxCache> gateBoxes_, wallBoxes_, lavaBoxes_, buttonBoxes_;
  std::vector<Ref<Collider>> wallColliders_, buttonColliders_;
  ZIndex members_;
  ZIndex diamonds_;
  std::vector<Item> items_;
  std::vector<Passing> passing_;
  // Per lane, in room for a round number of them (the rest unused): its x, its x less the
  // player's this frame, and its score.
  static constexpr size_t kLaneRoom = 64;
  size_t laneCount_ = 0;
  std::array<float, kLaneRoom> lanes_{};
  std::array<float, kLaneRoom> fromPlayer_{};
  std::array<float, kLaneRoom> scores_{};
  Vec3 at_{0, 0, 0};  // the player, this frame
  float radius_ = 0;
  double levelStart_ = 0;
  float target_ = 0;
  bool pressing_ = false;
  bool releaseNext_ = false;
  Vec2 pointer_{0, 0};
  double startTapAt_ = -1;
  bool shopped_ = false;
  double turnOpenSince_ = -1;
};

}  // namespace thumparo
