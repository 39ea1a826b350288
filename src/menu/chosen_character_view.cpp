/*
 * Reads the stored selection every frame but switches the looks only when it changes.
 */
#include "menu/chosen_character_view.h"

#include "foundation/pref_keys.h"
#include "platform/core/engine.h"

namespace thumparo {

void ChosenCharacterView::OnFirstFrame() {
  Show();
}

void ChosenCharacterView::OnFrame() {
  Show();
}

void ChosenCharacterView::Show() {
  int chosen = Read(GetPrefs(), keys::kCharacterIndex);
  if (chosen < 0 || chosen >= static_cast<int>(looks.size())) chosen = 0;
  // `shown` starts at -1, which no corrected index equals, so the first call always switches.
  if (chosen == shown) return;
  for (size_t k = 0; k < looks.size(); ++k)
    if (looks[k]) looks[k]->SetActive(static_cast<int>(k) == chosen);
  shown = chosen;
}

}  // namespace thumparo
