/*
 * Overlays one JSON file on a set of base settings. LoadSettings copies the base, then hands each
 * section the file contains to its own helper, which reads the fields with their current values as
 * fallbacks. The section helpers and LoadSettings itself reject unknown fields as their last
 * check, after the known ones have been read.
 */
#include "platform/settings/settings.h"

#include <string>
#include <string_view>
#include <utility>

#include "platform/data/json_reader.h"

namespace thumparo {

namespace {

void ReadLinks(JsonReader reader, LinkSettings& links) {
  links.storePage = reader.String("storePage", links.storePage);
  links.developerPage = reader.String("developerPage", links.developerPage);
  links.website = reader.String("website", links.website);
  links.socialMediaPage = reader.String("socialMediaPage", links.socialMediaPage);
  links.privacyPolicy = reader.String("privacyPolicy", links.privacyPolicy);
  reader.RejectUnknownFields();
}

void ReadPrimary(JsonReader reader, PrimaryAdSettings& ads) {
  ads.appId = reader.String("appId", ads.appId);
  ads.bannerUnitId = reader.String("bannerUnitId", ads.bannerUnitId);
  ads.interstitialUnitId = reader.String("interstitialUnitId", ads.interstitialUnitId);
  ads.rewardedUnitId = reader.String("rewardedUnitId", ads.rewardedUnitId);
  ads.testDeviceId = reader.String("testDeviceId", ads.testDeviceId);
  reader.RejectUnknownFields();
}

void ReadSecondary(JsonReader reader, SecondaryAdSettings& ads) {
  ads.gameId = reader.String("gameId", ads.gameId);
  reader.RejectUnknownFields();
}

// Reads `key`, or `oldKey` in a file that still uses the earlier name.
std::string RenamedString(JsonReader& reader, std::string_view key, std::string_view oldKey,
                          std::string fallback) {
  // Without the old name the new one is read as usual, and if neither is there the fallback
  // stands.
  if (!reader.Has(oldKey)) return reader.String(key, std::move(fallback));
  // Both names together are reported against the old key, even when their values agree.
  if (reader.Has(key))
    reader.Fail(oldKey, "is the old name of " + std::string(key) + ", which is given too");
  return reader.String(oldKey, std::move(fallback));
}

void ReadAdsManager(JsonReader reader, AdsManagerSettings& ads) {
  ads.publishingApp = reader.Bool("publishingApp", ads.publishingApp);
  ads.testRewardId = reader.String("testRewardId", ads.testRewardId);
  // With only testIntestellarId in the file, its value lands in testInterstitialId. The helper
  // takes this reader by reference, so both names are looked up on it and not on a copy.
  ads.testInterstitialId =
      RenamedString(reader, "testInterstitialId", "testIntestellarId", ads.testInterstitialId);
  ads.testGameAppId = reader.String("testGameAppId", ads.testGameAppId);
  ads.rewardId = reader.String("rewardId", ads.rewardId);
  ads.interstitialId = RenamedString(reader, "interstitialId", "intestellarId", ads.interstitialId);
  ads.gameAppId = reader.String("gameAppId", ads.gameAppId);
  ads.testDeviceId = reader.String("testDeviceId", ads.testDeviceId);
  reader.RejectUnknownFields();
}

// Fallbacks pass through float and back, which keeps values such as 1.0, 2.0 and 5.0 exact. The
// range checks run after all four reads, on the merged values, so an out-of-range value inherited
// from the base is reported too.
void ReadSimulation(JsonReader reader, AdSimulationSettings& simulation) {
  simulation.loadDelaySeconds =
      reader.Float("loadDelaySeconds", static_cast<float>(simulation.loadDelaySeconds));
  simulation.fillRate = reader.Float("fillRate", static_cast<float>(simulation.fillRate));
  simulation.showSeconds = reader.Float("showSeconds", static_cast<float>(simulation.showSeconds));
  simulation.closableAfterSeconds =
      reader.Float("closableAfterSeconds", static_cast<float>(simulation.closableAfterSeconds));
  if (simulation.loadDelaySeconds < 0) reader.Fail("loadDelaySeconds", "must not be negative");
  if (simulation.fillRate < 0 || simulation.fillRate > 1)
    reader.Fail("fillRate", "goes from 0 to 1");
  // Zero is refused here, unlike for the two delays, which may be 0.
  if (simulation.showSeconds <= 0) reader.Fail("showSeconds", "must be positive");
  if (simulation.closableAfterSeconds < 0)
    reader.Fail("closableAfterSeconds", "must not be negative");
  reader.RejectUnknownFields();
}

}  // namespace

Settings LoadSettings(const std::filesystem::path& file, const Settings& base) {
  const nlohmann::json json = ReadJsonFile(file);
  JsonReader reader(json, file.string());
  // Working on a copy leaves the caller's base as it was, and a section the file lacks is skipped
  // whole. A file giving only a fillRate of 0.5 in adSimulation, read over the defaults, yields
  // 0.5 with showSeconds still 5.0.
  Settings settings = base;
  if (reader.Has("links")) ReadLinks(reader.Object("links"), settings.links);
  if (reader.Has("primaryAds")) ReadPrimary(reader.Object("primaryAds"), settings.primaryAds);
  if (reader.Has("secondaryAds"))
    ReadSecondary(reader.Object("secondaryAds"), settings.secondaryAds);
  if (reader.Has("adsManager")) ReadAdsManager(reader.Object("adsManager"), settings.adsManager);
  if (reader.Has("adSimulation"))
    ReadSimulation(reader.Object("adSimulation"), settings.adSimulation);
  reader.RejectUnknownFields();
  return settings;
}

}  // namespace thumparo
