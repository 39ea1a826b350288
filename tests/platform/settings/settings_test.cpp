/*
 * Checks how LoadSettings() turns a JSON file into Settings: fields in the file replace those of a
 * base, old names of the interstitial ids are still read, and a bad file throws a FormatError
 * whose single line names the file and the place. Apart from the shipped file and the missing one,
 * the tests write their JSON through Write() into a temporary folder.
 */
#include "platform/settings/settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>

#include "platform/data/json_reader.h"
#include "support/temp_dir.h"

namespace thumparo {
namespace {

using testing::TempDir;

// The stream is a temporary that closes at the end of its statement, so the text is in the file
// before the path is returned. The folder belongs to the caller's TempDir, which has to live until
// the file has been loaded.
std::filesystem::path Write(const TempDir& dir, const std::string& text) {
  const auto path = dir / "settings.json";
  std::ofstream(path) << text;
  return path;
}

TEST(SettingsTest, TheShippedFileIsValid) {
  // Reads from the source tree, so a mistake in the real settings file fails here.
  const Settings settings =
      LoadSettings(std::filesystem::path(THUMPARO_SOURCE_DIR) / "assets/settings.json");
  EXPECT_FALSE(settings.links.storePage.empty());
  EXPECT_EQ(settings.secondaryAds.gameId.size(), 7u);
}

TEST(SettingsTest, AFileOverlaysOnlyTheFieldsItGives) {
  TempDir dir;
  Settings base;
  base.links.website = "https://base.example/";
  // The file has a "links" object without "website", so keeping the base's website shows that
  // merging goes field by field and doesn't replace the whole object.
  const Settings settings =
      LoadSettings(Write(dir, R"({"links": {"storePage": "https://store.example/"}})"), base);
  EXPECT_EQ(settings.links.storePage, "https://store.example/");
  EXPECT_EQ(settings.links.website, "https://base.example/");
}

// Files written before the interstitial ids were renamed still load, under either name.
class InterstitialIdNameTest
    : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(InterstitialIdNameTest, ReadsTheIdsUnderTheirNewAndOldNames) {
  TempDir dir;
  const auto [published, test] = GetParam();
  const std::string text = std::string(R"({"adsManager": {")") + published +
                           R"(": "ca-app-pub-1/2", ")" + test + R"(": "ca-app-pub-1/3"}})";
  const Settings settings = LoadSettings(Write(dir, text));
  EXPECT_EQ(settings.adsManager.interstitialId, "ca-app-pub-1/2");
  EXPECT_EQ(settings.adsManager.testInterstitialId, "ca-app-pub-1/3");
}

// The last pair mixes an old name with a new one, as each field's name is looked up by itself.
INSTANTIATE_TEST_SUITE_P(Names, InterstitialIdNameTest,
                         ::testing::Values(std::pair{"interstitialId", "testInterstitialId"},
                                           std::pair{"intestellarId", "testIntestellarId"},
                                           std::pair{"intestellarId", "testInterstitialId"}));

struct BadSettings {
  const char* text;
  const char* message;  // the part of the one-line error that names the field
};

class BadSettingsTest : public ::testing::TestWithParam<BadSettings> {};

TEST_P(BadSettingsTest, OneErrorNamesTheFileAndTheField) {
  TempDir dir;
  const auto path = Write(dir, GetParam().text);
  try {
    LoadSettings(path);
    // Reached only if nothing was thrown. An exception of another type isn't caught here, and
    // gtest reports it as a failure.
    FAIL() << "accepted " << GetParam().text;
  } catch (const FormatError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find(path.string()), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos);
  }
}

// Nested fields are named by their dotted path. Giving an id under both names is an error, so
// neither value silently wins. In the syntax error the stray comma stands on the second line of
// the text, hence ":2:".
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSettingsTest,
    ::testing::Values(
        BadSettings{R"({"links": {"storePgae": "x"}})", "links.storePgae: unknown field"},
        BadSettings{R"({"linkz": {}})", "linkz: unknown field"},
        BadSettings{R"({"links": {"storePage": 5}})", "links.storePage: expected a string"},
        BadSettings{R"({"adSimulation": {"fillRate": 2}})", "adSimulation.fillRate"},
        BadSettings{R"({"adsManager": {"publishingApp": "yes"}})", "adsManager.publishingApp"},
        BadSettings{R"({"adsManager": {"interstitialId": "a", "intestellarId": "b"}})",
                    "adsManager.intestellarId: is the old name of interstitialId"},
        BadSettings{R"({"adsManager": {"testIntestellarId": 5}})",
                    "adsManager.testIntestellarId: expected a string"},
        BadSettings{"{\n  \"links\": {,}\n}", ":2:"},
        BadSettings{"[1, 2]", "top level: expected an object"}));

TEST(SettingsTest, MissingFileIsAnError) {
  // Throws the same type as a malformed file, so a caller needs just one handler for both.
  EXPECT_THROW(LoadSettings("/nonexistent/settings.json"), FormatError);
}

}  // namespace
}  // namespace thumparo
