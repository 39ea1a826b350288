/*
 * Checks SavedData's accessors against the preferences store they read and write through the
 * engine. Each test builds a new Engine and one SavedData component, then either uses a getter or
 * setter and inspects the store, or changes the store and reads back through the component. Keys
 * must therefore stay distinct and keep their defaults for these checks to hold.
 */
#include "foundation/saved_data.h"

#include <gtest/gtest.h>

#include "foundation/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/prefs/preferences_store.h"

namespace thumparo {
namespace {

TEST(SavedDataTest, FirstRunReadsTheDefaultsOfTheKeyTable) {
  Engine engine;
  auto& saved = engine.CreateObject("saved").AddComponent<SavedData>();
  EXPECT_EQ(saved.GetKickPower(), 2);
  EXPECT_EQ(saved.GetMultXPower(), 2);
  EXPECT_EQ(saved.GetToUnlockKickPower(), 10);
  EXPECT_EQ(saved.GetToUnlockMultXPower(), 10);
  EXPECT_EQ(saved.GetTotalDiamonds(), 0);
  EXPECT_EQ(saved.GetLevelNumber(), 1);
  EXPECT_EQ(saved.GetSavedScene(), "1");
  EXPECT_EQ(saved.GetSoundState(), "On");
  EXPECT_EQ(saved.GetHepaticState(), "On");
  const PreferencesStore& prefs = engine.GetPrefs();
  for (const KeyInfo& key : KeyTable()) {
    if (key.isString) {
      if (key.name == "Name") {
        EXPECT_EQ(prefs.GetString(key.name, key.stringDefault), "");
      }
      continue;
    }
    // These five integer keys start above zero (2, 2, 10, 10 and 1, as asserted above), so only
    // the remaining integer keys are expected to read 0.
    const bool special = key.name == "KickPower" || key.name == "MultXPower" ||
                         key.name == "ToUnlockKickPower" || key.name == "ToUnlockMultXPower" ||
                         key.name == "LevelNumber";
    if (!special) {
      EXPECT_EQ(Read(prefs, IntKey{key.name, key.intDefault}), 0) << key.name;
    }
  }
}

TEST(SavedDataTest, TheTwoLevelCountersAreSeparateKeys) {
  Engine engine;
  auto& saved = engine.CreateObject("saved").AddComponent<SavedData>();
  saved.SetLevelNumber(saved.GetLevelNumber() + 1);
  EXPECT_EQ(saved.GetLevelNumber(), 2);
  // Raising the shown level from 1 to 2 must leave the selected level at 0, and storing 7 there
  // must not move the shown level.
  EXPECT_EQ(Read(engine.GetPrefs(), keys::kLevelNumberSelected), 0);
  Write(engine.GetPrefs(), keys::kLevelNumberSelected, 7);
  EXPECT_EQ(saved.GetLevelNumber(), 2);
}

TEST(SavedDataTest, WritesUnderItsPublicKeyFields) {
  Engine engine;
  auto& saved = engine.CreateObject("saved").AddComponent<SavedData>();
  // The public field holds the key's text, so it can address the store directly.
  engine.GetPrefs().SetInt(saved.totalDimaonds, 15);
  EXPECT_EQ(saved.GetTotalDiamonds(), 15);
  saved.SetSavedScene("7");
  EXPECT_EQ(engine.GetPrefs().GetString("SavedScene"), "7");
}

}  // namespace
}  // namespace thumparo
