// The character shop: what a new player owns, buying, selecting and the three cash labels.
#include "menu/character_selection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/prefs/preferences_store.h"
#include "platform/ui/text.h"
#include "support/recorder.h"

namespace thumparo::testing {
namespace {

using ::testing::ElementsAre;

// Builds a small menu scene that holds only the character shop and the objects it refers to, then
// buys and selects through it. Shop owns the engine, and since stored values live there, opening
// the menu a second time acts like coming back to it with the same savings. The component reads
// those values when the scene loads and refreshes its cash labels each frame, so the tests compare
// shown objects, locks, labels and stored keys before and after a frame.
constexpr int kCharacters = 9;

void BuildShop(Engine& engine) {
  Engine::BuildScope scope(engine);
  auto& shop = engine.CreateObject("Character_Selection").AddComponent<Character_Selection>();
  // Characters, selection marks and the low cash notice start inactive, so whatever is active
  // after the first frame was turned on by the shop.
  const auto hidden = [&](const std::string& name) {
    SceneObject& object = engine.CreateObject(name);
    object.SetActive(false);
    return Ref<SceneObject>(object);
  };
  for (int k = 0; k < kCharacters; ++k) {
    shop.Ch.push_back(hidden("Ch:" + std::to_string(k)));
    shop.Selected_Character.push_back(hidden("Selected_Character:" + std::to_string(k)));
    // The locks start active, the opposite of the objects above. One that is found hidden was
    // opened by the shop because the character is owned. Disable_Character returns a reference
    // that can be assigned to.
    shop.Disable_Character(k) = engine.CreateObject("Disable_Character" + std::to_string(k));
  }
  shop.NO_Money = hidden("NO_Money");
  shop.T_Cash_Text_CH = engine.CreateObject("T_Cash_Text_CH").AddComponent<Text>();
  shop.T_Cash_Text_Menu = engine.CreateObject("T_Cash_Text_Menu").AddComponent<Text>();
  shop.T_Cash_Text_Low_Cash = engine.CreateObject("T_Cash_Text_Low_Cash").AddComponent<Text>();
}

// Holds the engine with its one scene and gives short ways to read the shop. Open has to run
// before the other helpers, since the component exists only once the scene is loaded.
class Shop {
 public:
  // With no cash nothing is written, so the store stays empty as it is for a new player.
  explicit Shop(int cash = 0) : engine(Options()) {
    if (cash) engine.GetPrefs().SetInt("TotalCash", cash);
  }
  static EngineOptions Options() {
    EngineOptions options;
    options.scenes = {{"menu", BuildShop}};
    return options;
  }
  // Loads (or reloads) the menu and runs its first frame.
  void Open() {
    engine.LoadSceneNow("menu");
    StepFrames(engine, 1);
  }
  // Looked up at each call, because Open builds a new component and a kept reference would point
  // at the old one.
  Character_Selection& Selection() { return *Character_Selection::instance; }
  std::vector<int> ShownOf(const std::vector<Ref<SceneObject>>& objects) {
    std::vector<int> shown;
    for (size_t k = 0; k < objects.size(); ++k)
      if (objects[k]->ActiveSelf()) shown.push_back(static_cast<int>(k));
    return shown;
  }
  std::vector<int> Locked() {
    std::vector<int> locked;
    for (int k = 0; k < kCharacters; ++k)
      if (Selection().Disable_Character(k)->ActiveSelf()) locked.push_back(k);
    return locked;
  }
  // The fallback of -1 marks a key that was never written, which a fallback of 0 would hide, as 0
  // is a real index.
  int Pref(const std::string& key) { return engine.GetPrefs().GetInt(key, -1); }
  // The order is the character panel, the menu, then the low cash notice. The purchase test relies
  // on the panel's label being first.
  std::vector<std::string> Labels() {
    return {Selection().T_Cash_Text_CH->text, Selection().T_Cash_Text_Menu->text,
            Selection().T_Cash_Text_Low_Cash->text};
  }

  Engine engine;
};

// Character 0 counts as owned without a purchase: its lock is gone after the first frame and it is
// both displayed and marked as selected.
TEST(CharacterShopTest, ANewPlayerOwnsAndUsesCharacterZeroOnly) {
  Shop shop;
  shop.Open();
  EXPECT_THAT(shop.ShownOf(shop.Selection().Ch), ElementsAre(0));
  EXPECT_THAT(shop.ShownOf(shop.Selection().Selected_Character), ElementsAre(0));
  EXPECT_THAT(shop.Locked(), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
  EXPECT_EQ(shop.Pref("Character_Buy"), 2);
  EXPECT_EQ(shop.Pref("Character_Index"), 0);
}

struct BuyCase {
  const char* name;
  int cash;
  const char* character;
  bool noMoney;
  int cashAfter;
  std::vector<int> locked;
  const char* key;  // the ownership key written, with the value it holds
  int keyValue;
};

class CharacterBuyTest : public ::testing::TestWithParam<BuyCase> {};

// Each character costs 1000 here and the cash must be above that, not equal to it. 1000 shows the
// low cash notice and buys nothing, while 1001 buys and leaves 1. A refused or unknown purchase
// must leave the cash, the locks and the key alone.
TEST_P(CharacterBuyTest, BuysWithStrictlyMoreCashThanThePriceAndOnlyWhatExists) {
  const BuyCase& c = GetParam();
  Shop shop(c.cash);
  shop.Open();
  shop.Selection().Buy(c.character);
  EXPECT_EQ(shop.Selection().NO_Money->ActiveSelf(), c.noMoney);
  EXPECT_EQ(shop.Pref("TotalCash"), c.cashAfter);
  EXPECT_EQ(shop.Locked(), c.locked);
  // Rows that name no real character have no ownership key to look up, so theirs is null and the
  // check is skipped.
  if (c.key) {
    EXPECT_EQ(shop.Pref(c.key), c.keyValue);
  }
  const std::string before = std::to_string(c.cash), after = std::to_string(c.cashAfter);
  // Buy rewrites only the panel's own label. The other two still show the old sum until the next
  // frame, so code that reads them right after a purchase sees the earlier cash.
  EXPECT_THAT(shop.Labels(), ElementsAre(after, before, before)) << "the panel's label at once";
  StepFrames(shop.engine, 1);
  EXPECT_THAT(shop.Labels(), ElementsAre(after, after, after)) << "the others on the next frame";
}

const std::vector<int> kAllLocked{1, 2, 3, 4, 5, 6, 7, 8};
const std::vector<int> kThreeOwned{1, 2, 4, 5, 6, 7, 8};

// The value stored under an ownership key is the character's own index, so character 3 stores 3,
// and -1 means that the key is still missing. Buying character 0 also costs 1000, although its
// lock was already open, so the locks stay as they were.
INSTANTIATE_TEST_SUITE_P(
    Purchases, CharacterBuyTest,
    ::testing::Values(
        BuyCase{"ExactlyThePrice", 1000, "3", true, 1000, kAllLocked, "Disable_CH_3", -1},
        BuyCase{"OneMore", 1001, "3", false, 1, kThreeOwned, "Disable_CH_3", 3},
        BuyCase{"Plenty", 2500, "3", false, 1500, kThreeOwned, "Disable_CH_3", 3},
        BuyCase{"CharacterZero", 2500, "0", false, 1500, kAllLocked, "Disable_CH_0", 0},
        // Not a character: nothing bought and nothing paid.
        BuyCase{"NoSuchCharacter", 2500, "9", false, 2500, kAllLocked, nullptr, 0},
        BuyCase{"NotANumber", 2500, "three", false, 2500, kAllLocked, nullptr, 0},
        BuyCase{"Empty", 2500, "", false, 2500, kAllLocked, nullptr, 0}),
    [](const auto& p) { return std::string(p.param.name); });

// The test looks at the last line of the log, so nothing may be logged after the warning. The
// argument must appear in it within quotes.
TEST(CharacterShopTest, AnUnknownCharacterIsOneWarningLine) {
  Shop shop(2500);
  shop.Open();
  shop.Selection().Buy("9");
  const LogLine& line = shop.engine.GetLog().Lines().back();
  EXPECT_EQ(line.level, LogLevel::Warning);
  EXPECT_NE(line.text.find("\"9\""), std::string::npos) << line.text;
}

TEST(CharacterShopTest, TheSelectionIsStoredAndShownAgainAfterAReload) {
  Shop shop(2500);
  shop.Open();
  shop.Selection().Select_Char("5");
  EXPECT_THAT(shop.ShownOf(shop.Selection().Ch), ElementsAre(5));
  EXPECT_THAT(shop.ShownOf(shop.Selection().Selected_Character), ElementsAre(5));
  EXPECT_EQ(shop.Pref("Index"), 5);
  // The reload builds every character and mark anew and hidden, so number 5 can only be back
  // because of the stored "Index".
  shop.Open();
  EXPECT_THAT(shop.ShownOf(shop.Selection().Ch), ElementsAre(5));
  EXPECT_THAT(shop.ShownOf(shop.Selection().Selected_Character), ElementsAre(5));
}

// An argument that names no character keeps the last choice, 0 on a fresh load.
TEST(CharacterShopTest, AnUnknownSelectionStoresTheLastOne) {
  Shop shop;
  // Written before the menu opens, so that the shop shows character 4 from the start.
  shop.engine.GetPrefs().SetInt("Index", 4);
  shop.Open();
  shop.Selection().Select_Char("x");
  // The shop displays character 4 from the store, but its last choice is still 0 because nothing
  // has been selected since the load. The bad argument therefore stores 0 over the 4, and the mark
  // moves to 0 while character 4 stays on display.
  EXPECT_EQ(shop.Pref("Index"), 0);
  EXPECT_THAT(shop.ShownOf(shop.Selection().Ch), ElementsAre(4)) << "the displays are left alone";
  EXPECT_THAT(shop.ShownOf(shop.Selection().Selected_Character), ElementsAre(0));
}

TEST(CharacterShopTest, CashEarnedElsewhereShowsInEveryLabelWithinAFrame) {
  Shop shop(40);
  shop.Open();
  // Changes the store behind the shop's back, without a call to it. The shop reads the cash again
  // each frame, so one frame is enough for the three labels and Total_Cash.
  shop.engine.GetPrefs().SetInt("TotalCash", 1090);
  StepFrames(shop.engine, 1);
  EXPECT_THAT(shop.Labels(), ElementsAre("1090", "1090", "1090"));
  EXPECT_EQ(shop.Selection().Total_Cash, 1090);
}

}  // namespace
}  // namespace thumparo::testing
