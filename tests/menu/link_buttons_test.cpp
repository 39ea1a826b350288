// Every button that leads out of the game opens its page through the platform's link opener, and a
// link no browser took leaves the player a notice with its address.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/bridge/platform_services.h"
#include "support/flow_game.h"

namespace thumparo {
namespace {

using ::testing::ElementsAre;
using testing::FlowGame;
using ::testing::IsEmpty;

struct LinkCase {
  const char* name;
  const char* scene;
  int privacy;                      // "PP": 0 shows the privacy panel first
  std::vector<const char*> before;  // buttons pressed on the way to the link
  const char* button;               // the link's button, by its object's name
  std::string LinkSettings::*link;  // the page it opens
};

std::ostream& operator<<(std::ostream& out, const LinkCase& c) {
  return out << c.name;
}

class LinkButtonsTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkButtonsTest, EachLinkButtonHandsItsPageToTheOpener) {
  const LinkCase& c = GetParam();
  FlowGame game({"1"}, true);
  std::vector<std::string> opened;
  game.engine.GetPlatform().SetUrlOpener([&](const std::string& url, std::string&) {
    opened.push_back(url);
    return true;
  });
  game.Set(keys::kPrivacyAccepted, c.privacy);
  game.Set(keys::kRateUs, std::string(c.button) == "RateusButton" ? 2 : 0);
  game.Start(c.scene);
  game.Seconds(4.1f);  // the menu's loading panel gives way to the main panel
  for (const char* button : c.before) ASSERT_TRUE(game.Press(button)) << button;
  ASSERT_TRUE(game.Press(c.button)) << c.button;
  game.Frames(2);  // sharing waits for the end of the frame
  EXPECT_THAT(opened, ElementsAre(game.engine.GetSettings().links.*c.link));
  EXPECT_THAT(game.engine.GetPlatform().Notices(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, LinkButtonsTest,
    ::testing::Values(
        LinkCase{"PrivacyTerms", "MenuManger", 0, {}, "pp_Btn", &LinkSettings::website},
        LinkCase{"MenuPrivacy", "MenuManger", 10, {}, "pp_Btn", &LinkSettings::website},
        LinkCase{"MenuRateUs", "MenuManger", 10, {}, "RateUs_Btn", &LinkSettings::storePage},
        LinkCase{
            "MenuMoreGames", "MenuManger", 10, {}, "MOreGames_Btn", &LinkSettings::developerPage},
        LinkCase{"MenuLikeUs", "MenuManger", 10, {}, "LIKE_US", &LinkSettings::socialMediaPage},
        LinkCase{"MenuShareOffAndroid",
                 "MenuManger",
                 10,
                 {},
                 "OnAndroid_TextSharing_Click",
                 &LinkSettings::storePage},
        LinkCase{
            "StartScreenPrivacy", "Start", 10, {}, "PrivacyPolicy", &LinkSettings::privacyPolicy},
        LinkCase{"PauseRateUs",
                 "1",
                 10,
                 {"Tap_Play_btn", "Puase_dialogue_On"},
                 "RateUs_Button_Simple",
                 &LinkSettings::storePage},
        LinkCase{"PauseMoreGames",
                 "1",
                 10,
                 {"Tap_Play_btn", "Puase_dialogue_On"},
                 "MOreGames_Button",
                 &LinkSettings::developerPage},
        LinkCase{"PausePrivacy",
                 "1",
                 10,
                 {"Tap_Play_btn", "Puase_dialogue_On"},
                 "pp_Btn_btn",
                 &LinkSettings::website},
        LinkCase{"RateNow", "1", 10, {"Star_Five"}, "RateusButton", &LinkSettings::storePage}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(LinkButtonsTest, ALinkNoBrowserTookLeavesANoticeWithItsAddress) {
  FlowGame game({"1"}, true);
  game.engine.GetPlatform().SetUrlOpener([](const std::string&, std::string& problem) {
    problem = "no browser";
    return false;
  });
  game.Set(keys::kPrivacyAccepted, 10);
  game.Start("MenuManger");
  game.Seconds(4.1f);
  ASSERT_TRUE(game.Press("LIKE_US"));
  const std::string page = game.engine.GetSettings().links.socialMediaPage;
  EXPECT_THAT(game.engine.GetPlatform().Notices(), ElementsAre("Could not open the link: " + page));
  EXPECT_TRUE(game.engine.GetLog().Contains("Could not open " + page + ": no browser"));
}

}  // namespace
}  // namespace thumparo
