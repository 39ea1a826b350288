/*
 * Keeps the shop's display in step with the preference store, which holds the cash, the ownership
 * and the selection. Controls name a character as text; CharacterNamed() turns it into the one
 * index that the displays, markers, overlays and ownership keys share. Buying and selecting are
 * separate: Buy() leaves the selection alone, and Select_Char() leaves the cash alone.
 */
#include "menu/character_selection.h"

#include <stdexcept>

#include "foundation/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/prefs/preferences_store.h"
#include "platform/ui/text.h"

namespace thumparo {

namespace {

constexpr int kBuySeed = 2;

// The character a button's text names: "0" to "8" exactly; -1 for anything else.
int CharacterNamed(const std::string& text) {
  // The length test comes first, so text[0] is read only when there is exactly one character. "10"
  // and "-1" fail on length, "9" on the upper bound.
  if (text.size() != 1 || text[0] < '0' || text[0] >= '0' + keys::kCharacterCount) return -1;
  return text[0] - '0';
}

// Character 0 is owned when its key holds 0, character k >= 1 when it holds k.
bool Owned(const PreferencesStore& prefs, int k) {
  // The default of 0 makes a missing key mean owned for character 0 and locked for the others: k =
  // 3 reads 0, which is not 3.
  return prefs.GetInt(CharacterOwnershipKey(k), 0) == k;
}

}  // namespace

void Character_Selection::DeclareOperations(Operations<Character_Selection>& ops) {
  ops.Add("Buy", &Character_Selection::Buy);
  ops.Add("Select_Char", &Character_Selection::Select_Char);
}

Ref<SceneObject>& Character_Selection::Disable_Character(int k) {
  Ref<SceneObject>* overlays[] = {&Disable_Character0, &Disable_Character1, &Disable_Character2,
                                  &Disable_Character3, &Disable_Character4, &Disable_Character5,
                                  &Disable_Character6, &Disable_Character7, &Disable_Character8};
  // The table holds the members' addresses, so the caller gets the member itself; an index outside
  // it throws before the table is read.
  if (k < 0 || k >= keys::kCharacterCount)
    throw std::out_of_range("no character " + std::to_string(k));
  return *overlays[k];
}

void Character_Selection::OnCreate() {
  instance = this;
  PreferencesStore& prefs = GetPrefs();
  // Writing 0 where 0 was read changes no value; it only makes sure the key is stored.
  if (Read(prefs, keys::kCharacterIndexSeed) == 0) Write(prefs, keys::kCharacterIndexSeed, 0);
  if (Read(prefs, keys::kCharacterBuy) == 0) Write(prefs, keys::kCharacterBuy, kBuySeed);
  Total_Cash = Read(prefs, keys::kTotalCash);
  const std::string cash = std::to_string(Total_Cash);
  T_Cash_Text_CH->text = cash;
  T_Cash_Text_Low_Cash->text = cash;
  T_Cash_Text_Menu->text = cash;
}

void Character_Selection::OnFirstFrame() {
  const int selected = Read(GetPrefs(), keys::kCharacterIndex);
  // A stored selection outside the character range matches no k, so nothing is shown and at() is
  // not reached.
  for (int k = 0; k < keys::kCharacterCount; ++k) {
    if (selected != k) continue;
    Selected_Character.at(static_cast<size_t>(k))->SetActive(true);
    Ch.at(static_cast<size_t>(k))->SetActive(true);
  }
  for (int k = 0; k < keys::kCharacterCount; ++k)
    if (Owned(GetPrefs(), k)) Disable_Character(k)->SetActive(false);
}

void Character_Selection::OnFrame() {
  ShowCash();
}

void Character_Selection::ShowCash() {
  Total_Cash = Read(GetPrefs(), keys::kTotalCash);
  const std::string cash = std::to_string(Total_Cash);
  T_Cash_Text_CH->text = cash;
  T_Cash_Text_Menu->text = cash;
  T_Cash_Text_Low_Cash->text = cash;
}

void Character_Selection::Buy(std::string buy_Value) {
  // Compares the copy of the cash last read from the store. 1000 is refused; 1001 passes and
  // leaves 1.
  if (Total_Cash <= Required_cash) {
    NO_Money->SetActive(true);
    return;
  }
  const int k = CharacterNamed(buy_Value);
  if (k < 0) {
    // Taking the price for nothing would lose the player's cash.
    GetLog().Warning("Character_Selection.Buy: no character \"" + buy_Value +
                     "\" (known: \"0\" to \"8\"); nothing bought");
    return;
  }
  // Hidden before anything is stored, so a scene lacking this overlay fails here with the cash
  // untouched.
  Disable_Character(k)->SetActive(false);
  PreferencesStore& prefs = GetPrefs();
  prefs.SetInt(CharacterOwnershipKey(k), k);
  Add(prefs, keys::kTotalCash, -Required_cash);
  Total_Cash = Read(prefs, keys::kTotalCash);
  // The other two labels catch up in the next OnFrame().
  T_Cash_Text_CH->text = std::to_string(Total_Cash);
}

void Character_Selection::Select_Char(std::string Char_Select) {
  if (const int k = CharacterNamed(Char_Select); k >= 0) {
    i = k;
    // Every display goes off first, so exactly one is left on whichever was shown before.
    for (const Ref<SceneObject>& display : Ch) display->SetActive(false);
    Ch.at(static_cast<size_t>(k))->SetActive(true);
  }
  Write(GetPrefs(), keys::kCharacterIndex, i);
  for (const Ref<SceneObject>& marker : Selected_Character) marker->SetActive(false);
  Selected_Character.at(static_cast<size_t>(i))->SetActive(true);
}

}  // namespace thumparo
