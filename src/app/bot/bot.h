// The bot that plays a level headless (--autoplay): a component kept across loads that, after
// each frame's work, feeds the pointer for the next frame the way a player's finger would.
//
// Before the run it buys one power level when the diamonds owned reach a price (the cheaper of
// the two, the kick on a tie), pressing and releasing the purchase button where it shows, then
// taps the play button of the screen before the run. During the run it steers by dragging
// (bot_steering.cpp): it knows the track only from the table the level builder left
// (level/track_footprints.h), and every frame it scores lanes across the track by what the
// player would meet on the way there (lane_scores.h), picks the best reachable one and drags
// towards it in small steps. A frame's
// drag moves the player by Δviewport.x × speedMul × speed × smoothed frame time, so the bot turns
// the wanted x step into pixels with that. At the fight it taps whenever a tap can start an
// attack (both turn flags open, the player standing at the fight spot), after a short reaction
// time, as a quick player would.
//
// Once it has read a level's table (at the level's start), the bot allocates nothing from frame
// to frame.
//
// The careless style (--autoplay careless) steers the same way but weighs every crowd member as
// one of its colour and sees neither colour gates, walls nor lava; it still dodges obstacles
// and presses floor buttons. It plays as a player who collects badly, so a level it wins is a
// level whose fight asks too little.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "app/bot/lane_scores.h"
#include "app/options.h"
#include "level/track_footprints.h"
#include "platform/core/component.h"
#include "platform/math/math.h"

namespace thumparo {

class GameMaster;

class Bot : public Component {
 public:
  explicit Bot(AutoplayStyle style = AutoplayStyle::Best) : style_(style) {}

  void OnLateFrame() override;

 private:
  // An obstacle from the track's table and how far along the track it can reach: it turns,
  // slides or swings across, not along.
  struct Hazard {
    Footprint piece;
    float z0 = 0, z1 = 0;
  };

  void StartLevel();
  void BeforeTheRun();
  bool BuyPowerLevel();
  void TapToStart();
  void TapInFight();
  void TapAt(Vec2 screenPoint);
  void ReleasePointer();

  // The crowd members or diamonds of the level by their z (they stand where the level put them),
  // so a frame looks only at those within reach. Window() gives the table indices of those whose
  // z lies in [from, to], in table order, as a look at every one of them would meet them;
  // Range() the same by z.
  class ZIndex {
   public:
    using Entry = std::pair<float, uint32_t>;
    void Build(std::span<const Footprint> pieces);
    const std::vector<uint32_t>& Window(float from, float to);
    std::span<const Entry> Range(float from, float to) const;

   private:
    std::vector<Entry> byZ_;
    std::vector<uint32_t> window_;  // byZ_[begin_, end_)'s indices, in table order
    size_t begin_ = 0;
    size_t end_ = 0;
  };

  // Steering (bot_steering.cpp). The lists are kept from frame to frame.
  void ReadTrack();
  static Hazard HazardOf(const Footprint& piece);
  void Steer();
  Runner RunnerNow() const;
  void SightPieces(const Runner& runner);
  int GateGain(const Footprint& gate) const;
  void DragBy(float worldDx);

  bool Careless() const { return style_ == AutoplayStyle::Careless; }

  AutoplayStyle style_;
  Ref<GameMaster> master_;  // the level being played; null before a level runs
  // The track's table, by kind, each in the table's order.
  std::vector<Footprint> members_, diamonds_, gates_, walls_, lava_, buttons_;
  std::vector<Hazard> hazards_;
  ZIndex memberIndex_;
  ZIndex diamondIndex_;
  std::vector<Sighting> ahead_;
  LaneScores lanes_;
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
