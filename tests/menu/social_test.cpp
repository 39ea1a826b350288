// The star rating, sharing and the name entry.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "menu/name_entry.h"
#include "menu/rating.h"
#include "menu/sharing.h"
#include "platform/bridge/platform_services.h"
#include "platform/core/engine.h"
#include "platform/prefs/preferences_store.h"
#include "platform/ui/text_input.h"
#include "support/recorder.h"

namespace thumparo::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One flag covers both the rate and the later control because they come and go together. In the
// rows below it is the opposite of the thanks flag.
struct RatingCase {
  const char* star;
  std::vector<bool> lit;
  bool thanks;
  bool rateAndLater;
};

class StarRatingTest : public ::testing::TestWithParam<RatingCase> {
 protected:
  StarRatingTest() {
    auto& stars = engine.CreateObject("Rateus_Code").AddComponent<Rateus_Code>();
    // Gives each of the eight fields an object of its own. They share the name "part", so the
    // tests must reach them through the fields and not by looking up a name.
    for (Ref<SceneObject> Rateus_Code::*field :
         {&Rateus_Code::Star1, &Rateus_Code::Star2, &Rateus_Code::Star3, &Rateus_Code::Star4,
          &Rateus_Code::Star5, &Rateus_Code::Rate_Us, &Rateus_Code::Later, &Rateus_Code::Thanks})
      stars.*field = engine.CreateObject("part");
    rating = stars;
  }
  std::vector<bool> Lit() {
    return {rating->Star1->ActiveSelf(), rating->Star2->ActiveSelf(), rating->Star3->ActiveSelf(),
            rating->Star4->ActiveSelf(), rating->Star5->ActiveSelf()};
  }
  Engine engine;
  Ref<Rateus_Code> rating;
};

// Each tap follows the opposite rating, so everything it shows or hides is its own doing.
TEST_P(StarRatingTest, LightsThatManyStarsAndOffersTheControlsOfALowOrHighRating) {
  const RatingCase& c = GetParam();
  // For "Star_Two" this first lights all five stars with the rate and later controls, so the tap
  // has to put out three stars and swap the controls. For "Star_Four" it starts from one star and
  // the thanks, and the tap must light three more.
  rating->CallOperation(c.rateAndLater ? "Star_one" : "Star_Five");
  ASSERT_TRUE(rating->CallOperation(c.star));
  EXPECT_EQ(Lit(), c.lit);
  EXPECT_EQ(rating->Thanks->ActiveSelf(), c.thanks);
  EXPECT_EQ(rating->Rate_Us->ActiveSelf(), c.rateAndLater);
  EXPECT_EQ(rating->Later->ActiveSelf(), c.rateAndLater);
}

// Three stars is the highest rating that is only thanked and four the lowest that is offered the
// store, so these two rows hold the boundary.
INSTANTIATE_TEST_SUITE_P(
    Stars, StarRatingTest,
    ::testing::Values(RatingCase{"Star_one", {true, false, false, false, false}, true, false},
                      RatingCase{"Star_Two", {true, true, false, false, false}, true, false},
                      RatingCase{"Star_Three", {true, true, true, false, false}, true, false},
                      RatingCase{"Star_Four", {true, true, true, true, false}, false, true},
                      RatingCase{"Star_Five", {true, true, true, true, true}, false, true}),
    [](const auto& p) { return std::string(p.param.star); });

class SharingTest : public ::testing::Test {
 protected:
  // The options have to reach the engine's constructor, which is why they come from a static
  // function that needs no finished fixture. The sharing component can be added only afterwards,
  // in the body.
  SharingTest() : engine(Options()) {
    sharing = engine.CreateObject("Andriod_Sharing").AddComponent<Andriod_Sharing>();
  }
  static EngineOptions Options() {
    EngineOptions options;
    options.settings.links.storePage = "https://store.example/game";
    options.settings.links.socialMediaPage = "https://social.example/developer";
    return options;
  }
  Engine engine;
  Ref<Andriod_Sharing> sharing;
};

// The platform is chosen before the tap, since the bridge is used on Android only. The check ahead
// of the frame shows that the tap itself does no more than start the wait.
TEST_F(SharingTest, OnAndroidTheShareSheetIsBuiltThroughTheBridgeInOrderAfterTheFrame) {
  engine.GetPlatform().SetPlatform(RuntimePlatform::Android);
  sharing->OnAndroid_TextSharing_Click();
  EXPECT_THAT(engine.GetPlatform().Java().Journal(), IsEmpty()) << "waits for the frame's end";
  StepFrames(engine, 1);
  // The order is part of what is checked. The number after each # follows the order in which the
  // bridge hands out objects, so an added or moved call shifts those that come later. The objects
  // returned by the setters, such as #2 and #3, go unused, and the chooser is built from #1.
  EXPECT_THAT(
      engine.GetPlatform().Java().JournalLines(),
      ElementsAre(
          "class android.content.Intent",
          "new android.content.Intent() -> android.content.Intent#1",
          "android.content.Intent.ACTION_SEND -> \"android.intent.action.SEND\"",
          "android.content.Intent#1.setAction(\"android.intent.action.SEND\") -> "
          "java.lang.Object#2",
          "android.content.Intent#1.setType(\"text/plain\") -> java.lang.Object#3",
          "android.content.Intent.EXTRA_SUBJECT -> \"android.intent.extra.SUBJECT\"",
          "android.content.Intent#1.putExtra(\"android.intent.extra.SUBJECT\", \"Hey,Please "
          "Install Thumparo and compete with me\") -> java.lang.Object#4",
          "android.content.Intent.EXTRA_TEXT -> \"android.intent.extra.TEXT\"",
          "android.content.Intent#1.putExtra(\"android.intent.extra.TEXT\", "
          "\"https://store.example/game\") -> java.lang.Object#5",
          "class org.thumparo.engine.PlayerActivity",
          "org.thumparo.engine.PlayerActivity.currentActivity -> android.app.Activity#6",
          "android.content.Intent.createChooser(android.content.Intent#1, \"Share Via\") -> "
          "android.content.Intent#7",
          "android.app.Activity#6.startActivity(android.content.Intent#7)"));
  sharing->OnAndroid_TextSharing_Click();
  StepFrames(engine, 1);
  // One share leaves 13 journal entries, as listed above, so two leave 26. Reusing the first
  // intent or the class lookups would give fewer.
  EXPECT_EQ(engine.GetPlatform().Java().Journal().size(), 26u) << "each tap shares anew";
}

// Takes the engine and the sharing component from the plain fixture and adds only the parameter,
// so the tests written for SharingTest are not repeated for each platform.
class SharingOffAndroidTest : public SharingTest,
                              public ::testing::WithParamInterface<RuntimePlatform> {};

// Both share methods are called, yet one log line and one opened page are expected in all. The
// Android one falls back to the store page; the iOS one must add neither a line nor a page. The
// log is counted after the platform is set, so lines from the setup do not matter.
TEST_P(SharingOffAndroidTest, OpensNoShareSheetButTheLinkItWouldShareAndSaysSoInOneLine) {
  engine.GetPlatform().SetPlatform(GetParam());
  const size_t before = engine.GetLog().Lines().size();
  sharing->OnAndroid_TextSharing_Click();
  sharing->OniOSTextSharingClick();
  StepFrames(engine, 2);
  EXPECT_THAT(engine.GetPlatform().Java().Journal(), IsEmpty());
  ASSERT_EQ(engine.GetLog().Lines().size(), before + 1);
  EXPECT_NE(engine.GetLog().Lines().back().text.find("share sheet"), std::string::npos);
  EXPECT_THAT(engine.GetPlatform().OpenedUrls(), ElementsAre(engine.GetSettings().links.storePage));
}

INSTANTIATE_TEST_SUITE_P(Platforms, SharingOffAndroidTest,
                         ::testing::Values(RuntimePlatform::Desktop,
                                           RuntimePlatform::IPhonePlayer));

// No frame is run in between: unlike sharing, this link opens within the call.
TEST_F(SharingTest, LikeUsOpensTheSocialMediaPage) {
  sharing->LIKE_US();
  EXPECT_THAT(engine.GetPlatform().OpenedUrls(), ElementsAre("https://social.example/developer"));
}

class NameEntryTest : public ::testing::Test {
 protected:
  // The warning and the main menu begin hidden, while the entry panel stays as created. A panel
  // that shows or vanishes later has therefore been changed by the confirmation.
  NameEntryTest() {
    auto& names = engine.CreateObject("SceneManagment").AddComponent<SceneManagment>();
    names.InputText = engine.CreateObject("InputText").AddComponent<TextInput>();
    names.WarningText = engine.CreateObject("WarningText");
    names.WarningText->SetActive(false);
    names.User_Name = engine.CreateObject("User_Name");
    names.MainMenu = engine.CreateObject("MainMenu_Pannel");
    names.MainMenu->SetActive(false);
    entry = names;
  }
  // Goes straight to the confirmation without NameInfo, so the tests that use it show that
  // confirming reads the typed text by itself.
  void Confirm(const std::string& typed) {
    entry->InputText->SetText(typed);
    entry->mainmenu();
  }
  std::string Stored() { return engine.GetPrefs().GetString("Name", "(none)"); }
  bool Shown(Ref<SceneObject> SceneManagment::*field) { return (*entry.*field)->ActiveSelf(); }

  Engine engine;
  Ref<SceneManagment> entry;
};

// The order matters: the refusal leaves the warning up and the entry panel open, and the second
// attempt must clear both. After the refusal the name key must still be unwritten, not stored as
// an empty text.
TEST_F(NameEntryTest, AnEmptyNameIsRefusedUntilANameIsTyped) {
  Confirm("");
  EXPECT_TRUE(Shown(&SceneManagment::WarningText));
  EXPECT_TRUE(Shown(&SceneManagment::User_Name));
  EXPECT_FALSE(Shown(&SceneManagment::MainMenu));
  EXPECT_EQ(Stored(), "(none)");
  Confirm("Ann");
  EXPECT_FALSE(Shown(&SceneManagment::WarningText));
  EXPECT_FALSE(Shown(&SceneManagment::User_Name));
  EXPECT_TRUE(Shown(&SceneManagment::MainMenu));
  EXPECT_EQ(Stored(), "Ann");
  EXPECT_EQ(engine.GetLog().Lines().back().text, "Ann");
}

// Only a text of length zero is refused. Blanks are neither trimmed nor rejected, so the space is
// stored and returned as it was typed.
TEST_F(NameEntryTest, ASingleSpaceIsANameAsTyped) {
  Confirm(" ");
  EXPECT_EQ(Stored(), " ");
  EXPECT_EQ(entry->Name(), " ");
  EXPECT_TRUE(Shown(&SceneManagment::MainMenu));
}

// Taking the text and storing it are separate steps. NameInfo changes the name held by the
// component and writes 10 to "PP", the same value the menu's own acceptance stores, while the
// "Name" key waits for mainmenu.
TEST_F(NameEntryTest, NameInfoTakesTheTextAndRecordsThePrivacyAcceptance) {
  entry->InputText->SetText("Bo");
  entry->NameInfo();
  EXPECT_EQ(entry->Name(), "Bo");
  EXPECT_EQ(engine.GetPrefs().GetInt("PP"), 10);
  EXPECT_EQ(Stored(), "(none)") << "only confirming stores the name";
}

}  // namespace
}  // namespace thumparo::testing
