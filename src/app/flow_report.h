// The level flow's lines of the run report: a component kept across loads that prints, with the
// time since the level began, every advert the facade tried and every reward it granted:
//   t=12.40 advert primary interstitial shown     t=40.02 advert primary rewarded video not ready
//   t=40.02 advert secondary rewarded video shown  t=40.02 reward COIN +500
// every cash reward of a completed level ("t=31.50 cash +40 (total 40)"), and every link the game
// opened ("t=3.20 link https://thumparo.example.com/privacy"; in the menu the time runs from the
// start of the run).
#pragma once

#include <ostream>

#include "ads/ads_show.h"
#include "platform/core/component.h"

namespace thumparo {

class GameMaster;

class FlowReport : public Component {
 public:
  explicit FlowReport(std::ostream& out) : out_(&out) {}

  void OnLateFrame() override;

 private:
  void Line(const std::string& text);
  void AdvertTried(const AdvertTry& tried);
  void Rewarded(int coins);

  std::ostream* out_;
  Ref<AdsShow> watched_;
  Ref<GameMaster> level_;
  double levelStart_ = 0;
  int coins_ = 0;
  int cash_ = 0;
  size_t linksSeen_ = 0;
};

// Adds the flow report, and with `autoplay` the bot's side of the level flow (BotFlow), to the
// running game; both survive scene loads.
void AddLevelFlowWatchers(Engine& engine, std::ostream& out, bool autoplay);

}  // namespace thumparo
