/*
 * Prints what happens between the player and the adverts, rewards and links, by comparing the
 * game's state with what it remembered. Advert and coin lines come from events of the AdsShow
 * instance, while cash and links are polled in OnLateFrame. OnLateFrame also notices a new level
 * or facade and moves the clock's start or the subscriptions over to it.
 */
#include "app/flow_report.h"

#include <cstdio>

#include "app/bot/bot_flow.h"
#include "foundation/pref_keys.h"
#include "level/game_master.h"
#include "platform/ads/ad_networks.h"
#include "platform/bridge/platform_services.h"
#include "platform/core/engine.h"

namespace thumparo {

namespace {

std::string AdvertName(AdNetwork network, AdFormat format) {
  return std::string(network == AdNetwork::Primary ? "primary" : "secondary") +
         (format == AdFormat::RewardedVideo ? " rewarded video" : " interstitial");
}

}  // namespace

void FlowReport::Line(const std::string& text) {
  char time[32];
  std::snprintf(time, sizeof time, "t=%.2f ", GetTime().time - levelStart_);
  *out_ << time << text << "\n";
}

void FlowReport::AdvertTried(const AdvertTry& tried) {
  const auto& overlay = GetEngine().GetAds().Overlay();
  // The overlay may belong to the other network, so an open overlay alone does not prove that this
  // try was shown.
  const bool up = overlay && overlay->network == tried.network;
  Line("advert " + AdvertName(tried.network, tried.format) +
       (!tried.ready ? " not ready"
        : up         ? " shown"
                     : " not shown: another advert is up"));
}

void FlowReport::Rewarded(int coins) {
  // The event is read as a new balance, not an amount: with coins_ at 200, an event carrying 700
  // prints +500.
  Line("reward COIN +" + std::to_string(coins - coins_));
  coins_ = coins;
}

void FlowReport::OnLateFrame() {
  if (GameMaster::instance && level_ != GameMaster::instance) {
    level_ = GameMaster::instance;
    levelStart_ = GetTime().time;
  }
  if (AdsShow::instance && watched_ != AdsShow::instance) {
    watched_ = AdsShow::instance;
    // The balances are taken before the cash comparison below, so what was saved earlier is not
    // printed as a gain.
    coins_ = Read(GetPrefs(), keys::kCoin);
    cash_ = Read(GetPrefs(), keys::kTotalCash);
    watched_->onAdvertTried.Subscribe(*this, [this](const AdvertTry& t) { AdvertTried(t); });
    watched_->onRewarded.Subscribe(*this, [this](int coins) { Rewarded(coins); });
  }
  // Cash only grows with completed levels and the last level's bonus; the shop spends it.
  const int cash = Read(GetPrefs(), keys::kTotalCash);
  if (cash > cash_)
    Line("cash +" + std::to_string(cash - cash_) + " (total " + std::to_string(cash) + ")");
  // Stored after a fall too: going from 100 to 30 prints nothing, and a later 70 prints +40.
  cash_ = cash;
  const std::vector<std::string>& links = GetEngine().GetPlatform().OpenedUrls();
  for (; linksSeen_ < links.size(); ++linksSeen_) Line("link " + links[linksSeen_]);
}

void AddLevelFlowWatchers(Engine& engine, std::ostream& out, bool autoplay) {
  SceneObject& report = engine.CreateObject("FlowReport");
  report.AddComponent<FlowReport>(out);
  engine.KeepAcrossLoads(report);
  if (!autoplay) return;
  SceneObject& bot = engine.CreateObject("BotFlow");
  bot.AddComponent<BotFlow>();
  engine.KeepAcrossLoads(bot);
}

}  // namespace thumparo
