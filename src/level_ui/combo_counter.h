// The crowd combo on the heads-up display. Crowd members that join within a second of the one
// before chain up; from the second of a chain on, the label reads "Combo x2", "Combo x3", … and
// pops at each. A second without a join, or a member of another colour, ends the chain and hides
// the label. The second is game time, so a pause holds the chain where it is.
//
// The player's contact rules report the joins and the misses through ComboTally::instance; a level
// without a counter has no combo. A missing label is a scene error at the first shown combo.
#pragma once

#include "level/level_display.h"

namespace thumparo {

class Text;

class ComboCounter final : public ComboTally {
 public:
  static inline Ref<ComboCounter> instance;
  static constexpr float kChainSeconds = 1;

  Ref<Text> comboTxt;

  void OnCreate() override;
  void OnFrame() override;

  void Joined() override;
  void Missed() override;
  // Joins in the chain running now (0 when none runs).
  int Chain() const { return chain_; }

 private:
  void End();

  int chain_ = 0;
  float sinceJoin_ = 0;
};

}  // namespace thumparo
