// The script lines that set the game up: set-pref, autoplay, ads, and dump-prefs for the store.
#include <memory>

#include "ads/primary_ads_loader.h"
#include "app/bot/bot.h"
#include "app/script/script_runner.h"
#include "app/script/script_words.h"
#include "platform/ads/ad_networks.h"
#include "platform/core/engine.h"
#include "platform/data/text_escape.h"
#include "platform/input/pointer_input.h"
#include "platform/prefs/preferences_store.h"

namespace thumparo {

namespace {

// Goes through adverts of different types one by one, passing over null ones and leaving one on
// the screen alone. SetAdverts is repeated every frame, so an advert already loaded is not forced
// again.
template <class T, class... Rest>
void ForceEach(bool loaded, const std::shared_ptr<T>& ad, const Rest&... rest) {
  if (ad && !ad->IsShowing()) {
    if (loaded && !ad->IsLoaded()) ad->ForceLoaded();
    if (!loaded) ad->ForceUnloaded();
  }
  if constexpr (sizeof...(rest) > 0) ForceEach(loaded, rest...);
}

}  // namespace

void ScriptRunner::SetPref(const ScriptStep& step) {
  PreferencesStore& prefs = engine_.GetPrefs();
  // For this command step.on tells the kind of value: true for a string in text, false for an
  // integer in number.
  if (step.on)
    prefs.SetString(step.name, step.text);
  else
    prefs.SetInt(step.name, step.number);
}

void ScriptRunner::DumpPrefs(const ScriptStep& step) {
  out_ << EscapeControls(script_.file + ":" + std::to_string(step.line) +
                         ": dump-prefs in scene \"" + engine_.ActiveSceneName() + "\"")
       << "\n";
  for (const auto& [key, value] : engine_.GetPrefs().Entries()) {
    // An entry is taken as a string when it is not an int; std::get would throw on a third kind of
    // value.
    if (const int* number = std::get_if<int>(&value))
      out_ << "  " << ScriptWord(key) << " int " << *number << "\n";
    else
      out_ << "  " << ScriptWord(key) << " string " << QuotedWord(std::get<std::string>(value))
           << "\n";
  }
}

void ScriptRunner::SetAutoplay(bool on) {
  const std::vector<Bot*> bots = engine_.FindObjectsOfType<Bot>();
  if (on) {
    // A second "autoplay on" changes nothing, so there is no second bot to fight over the pointer.
    if (!bots.empty()) return;
    SceneObject& bot = engine_.CreateObject("Bot");
    bot.AddComponent<Bot>();
    engine_.KeepAcrossLoads(bot);
    return;
  }
  for (Bot* bot : bots) engine_.DestroyImmediate(bot->Object());
  // A finger the bot held down comes off the screen with it.
  engine_.GetInput().Release(engine_.GetInput().Position());
}

void ScriptRunner::SetAdverts(bool ready) {
  // Remembered so that BeforeFrame repeats the call every frame. That reaches a loader or a kit
  // that did not exist yet when the line ran, as both are passed over below until they are there.
  adverts_ = ready;
  AdNetworks& ads = engine_.GetAds();
  AdSimulationSettings& simulation = ads.Simulation();
  simulation.fillRate = ready ? 1.0 : 0.0;
  if (ready) {
    simulation.loadDelaySeconds = 0;
    ads.FinishLoadsNow();
  }
  if (const Ref<PrimaryAdsLoader> loader = PrimaryAdsLoader::instance())
    ForceEach(ready, loader->interstitial, loader->rewardBasedVideo, loader->bannerView);
  SecondaryAdKit& secondary = ads.Secondary();
  if (secondary.IsInitialized())
    for (const char* placement :
         {SecondaryAdKit::kDefaultPlacement, SecondaryAdKit::kRewardedPlacement})
      secondary.ForceReady(placement, ready);
}

}  // namespace thumparo
