// The build's settings: outbound links, advert identifiers and how the simulated advert networks
// behave. They come from assets/settings.json, optionally overlaid by a user file; every field
// is checked, and an unknown or mistyped field is one FormatError naming the file and the field.
// Nothing here is secret, but identifiers are still never written to the log.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace thumparo {

struct LinkSettings {
  std::string storePage;        // the game's page in the app store
  std::string developerPage;    // the developer's page in the store ("more games")
  std::string website;          // the developer's website, also the privacy entry of the menus
  std::string socialMediaPage;  // the developer's social-media page
  std::string privacyPolicy;    // the privacy-policy page
};

struct PrimaryAdSettings {
  std::string appId;
  std::string bannerUnitId;
  std::string interstitialUnitId;
  std::string rewardedUnitId;
  std::string testDeviceId;
};

struct SecondaryAdSettings {
  std::string gameId;  // a 7-digit decimal number held as a string
};

// The second, self-contained loader of the primary network, with published and test ids. Files
// written before the interstitial ids had these names may still call them "intestellarId" and
// "testIntestellarId"; those keys are read as the new ones, and a file giving both names of one
// id is an error.
struct AdsManagerSettings {
  bool publishingApp = false;
  std::string testRewardId;
  std::string testInterstitialId;
  std::string testGameAppId;
  std::string rewardId;
  std::string interstitialId;
  std::string gameAppId;
  std::string testDeviceId;
};

// How the simulated advert networks behave (desktop and headless have no real network).
struct AdSimulationSettings {
  double loadDelaySeconds = 1.0;      // from a request to its loaded or failed event
  double fillRate = 1.0;              // share of requests that fill, 0 to 1
  double showSeconds = 5.0;           // how long a shown full-screen advert stays up
  double closableAfterSeconds = 2.0;  // when its close button is offered
};

struct Settings {
  LinkSettings links;
  PrimaryAdSettings primaryAds;
  SecondaryAdSettings secondaryAds;
  AdsManagerSettings adsManager;
  AdSimulationSettings adSimulation;
};

// Reads `file` over `base`: a field the file leaves out keeps its value from `base`.
Settings LoadSettings(const std::filesystem::path& file, const Settings& base = {});

}  // namespace thumparo
