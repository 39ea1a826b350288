/*
 * Reads, writes and adds to stored preferences while holding the values it reads to each key's
 * domain. A read looks the key up in the store's entries, tests the value against the key's range
 * or choices, and on a mismatch logs a complaint and returns a substitute, leaving the store
 * untouched. Level counters take their upper bound from the running engine's scene count, so the
 * same stored number can read differently with another scene list. A table of the keys, built on
 * first use, serves lookups by name and domain checks that substitute nothing.
 */
#include "foundation/pref_keys.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/data/text_escape.h"
#include "platform/math/math.h"
#include "platform/prefs/preferences_store.h"

namespace thumparo {

namespace {

// The scene list of the game that is running, for the level counters' ranges (an engine without
// scenes has no level set to hold them to).
std::optional<int> RunningSceneCount() {
  const Engine* engine = Engine::Current();
  // Zero scenes must count as unknown: taken as a real count, it would pull the top of a level
  // counter down to its minimum, and each stored level would read as that.
  if (!engine || engine->SceneCount() == 0) return std::nullopt;
  return engine->SceneCount();
}

std::string Choices(std::span<const std::string_view> choices) {
  std::string text;
  for (size_t i = 0; i < choices.size(); ++i)
    text += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + Quoted(choices[i]);
  return text;
}

std::string Span(const IntRange& range, int top) {
  if (top == INT_MAX) return std::to_string(range.min) + " or more";
  return std::to_string(range.min) + " to " + std::to_string(top);
}

// For 12 stored under a key ranging 0 to 8, the line ends "holds 12, outside 0 to 8; using 8".
void Complain(const PreferencesStore& prefs, std::string_view key, const std::string& stored,
              const std::string& why, const std::string& used) {
  prefs.ComplainOnce(
      key, "Preferences: " + Quoted(key) + " holds " + stored + ", " + why + "; using " + used);
}

}  // namespace

std::string CharacterOwnershipKey(int character) {
  return "Disable_CH_" + std::to_string(character);
}

// With 12 scenes and a max of -2 the top is 10. With one scene the sum is -1, so a minimum of 0
// wins; this also keeps the top from falling below the minimum, which std::clamp in Within()
// requires.
int RangeTop(const IntRange& range, std::optional<int> sceneCount) {
  if (!range.scenesAbove) return range.max;
  if (!sceneCount) return INT_MAX;
  // A list too short to hold a level leaves the counter where it may start.
  return std::max(range.min, AddSaturating(*sceneCount, range.max));
}

int Within(const IntKey& key, int value) {
  const int top = RangeTop(key.range, RunningSceneCount());
  // A choice has no nearest neighbour: 7 in a 0 to 2 setting gives the fallback, while 9 in a 0 to
  // 4 counter clamps to 4.
  if (key.range.choice && (value < key.range.min || value > top)) return key.fallback;
  return std::clamp(value, key.range.min, top);
}

int Read(const PreferencesStore& prefs, const IntKey& key) {
  const auto entry = prefs.Entries().find(key.name);
  if (entry == prefs.Entries().end()) return key.fallback;
  if (const auto* text = std::get_if<std::string>(&entry->second)) {
    Complain(prefs, key.name, "the text " + Quoted(*text), "not a whole number",
             std::to_string(key.fallback));
    return key.fallback;
  }
  const int stored = std::get<int>(entry->second);
  const int used = Within(key, stored);
  if (used != stored)
    Complain(prefs, key.name, std::to_string(stored),
             "outside " + Span(key.range, RangeTop(key.range, RunningSceneCount())),
             std::to_string(used));
  return used;
}

std::string Read(const PreferencesStore& prefs, const StringKey& key) {
  const auto entry = prefs.Entries().find(key.name);
  if (entry == prefs.Entries().end()) return std::string(key.fallback);
  if (const int* number = std::get_if<int>(&entry->second)) {
    Complain(prefs, key.name, "the number " + std::to_string(*number), "not a text",
             Quoted(key.fallback));
    return std::string(key.fallback);
  }
  const std::string& stored = std::get<std::string>(entry->second);
  if (key.choices.empty() ||
      std::find(key.choices.begin(), key.choices.end(), stored) != key.choices.end())
    return stored;
  // A missing entry and an unknown text can differ: with no entry the sound state reads "On", but
  // a stored "on" reads "Off".
  const std::string_view used = key.otherwise.empty() ? key.fallback : key.otherwise;
  Complain(prefs, key.name, Quoted(stored), "not " + Choices(key.choices), Quoted(used));
  return std::string(used);
}

// Stores the value as given, without a range check; a later Read() holds it to the domain.
void Write(PreferencesStore& prefs, const IntKey& key, int value) {
  prefs.SetInt(key.name, value);
}

void Write(PreferencesStore& prefs, const StringKey& key, std::string value) {
  prefs.SetString(key.name, std::move(value));
}

int Add(PreferencesStore& prefs, const IntKey& key, int delta) {
  // The stored value is held to the range before the delta is added, and the sum again after: 9
  // stored in a 0 to 4 counter, plus -1, stores 3.
  const int value = Within(key, AddSaturating(Read(prefs, key), delta));
  Write(prefs, key, value);
  return value;
}

// The table never changes once built, so the pointers FindKeyInfo() returns stay valid. A key left
// out here is unknown to that lookup.
const std::vector<KeyInfo>& KeyTable() {
  static const std::vector<KeyInfo> table = [] {
    std::vector<KeyInfo> rows;
    auto add = [&](const IntKey& key) {
      rows.push_back({std::string(key.name), false, key.fallback, "", key.range, {}, {}});
    };
    auto addText = [&](const StringKey& key) {
      rows.push_back({std::string(key.name),
                      true,
                      0,
                      std::string(key.fallback),
                      {},
                      key.choices,
                      key.otherwise});
    };
    using namespace keys;
    add(kTotalDiamonds);
    add(kKickPower);
    add(kMultXPower);
    add(kToUnlockKickPower);
    add(kToUnlockMultXPower);
    add(kLevelNumber);
    addText(kSavedScene);
    addText(kSoundState);
    addText(kHapticState);
    add(kLevelNumberSelected);
    add(kLevelCompleted);
    add(kTotalCash);
    add(kTotalCashCount);
    add(kRateUs);
    add(kLevelsCheckingMenu);
    add(kLevelCompleteAds);
    add(kPauseAds);
    add(kSoundOn);
    add(kMusicOn);
    add(kPrivacyAccepted);
    addText(kName);
    add(kColourShapes);
    add(kCharacterIndex);
    add(kCharacterIndexSeed);
    add(kCharacterBuy);
    for (int k = 0; k < kCharacterCount; ++k)
      rows.push_back({CharacterOwnershipKey(k), false, 0, "", {}, {}, {}});
    add(kCoin);
    return rows;
  }();
  return table;
}

const KeyInfo* FindKeyInfo(std::string_view name) {
  for (const KeyInfo& key : KeyTable())
    if (key.name == name) return &key;
  return nullptr;
}

// Tests only the bounds, for choices too, against the scene count the caller passes: 11 with a top
// of 10 gives "0 to 10".
std::string OutsideDomain(const KeyInfo& key, int value, std::optional<int> sceneCount) {
  const int top = RangeTop(key.range, sceneCount);
  if (value >= key.range.min && value <= top) return {};
  return Span(key.range, top);
}

std::string OutsideDomain(const KeyInfo& key, std::string_view value) {
  if (key.choices.empty() ||
      std::find(key.choices.begin(), key.choices.end(), value) != key.choices.end())
    return {};
  return Choices(key.choices);
}

}  // namespace thumparo
