/*
 * Fills NameText from the input field by two routes: NameInfo takes the text unchecked, while
 * mainmenu turns an empty one away.
 */
#include "menu/name_entry.h"

#include "foundation/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/ui/text_input.h"

namespace thumparo {

namespace {
constexpr int kAccepted = 10;
}  // namespace

void SceneManagment::DeclareOperations(Operations<SceneManagment>& ops) {
  ops.Add("NameInfo", &SceneManagment::NameInfo);
  ops.Add("mainmenu", &SceneManagment::mainmenu);
}

void SceneManagment::OnCreate() {
  instance = this;
}

void SceneManagment::NameInfo() {
  NameText = InputText->Text();
  Write(GetPrefs(), keys::kPrivacyAccepted, kAccepted);
}

void SceneManagment::mainmenu() {
  const std::string typed = InputText->Text();
  // Returning here leaves NameText, the stored name and both panels as they were.
  if (typed.empty()) {
    WarningText->SetActive(true);
    return;
  }
  WarningText->SetActive(false);
  NameText = typed;
  Write(GetPrefs(), keys::kName, NameText);
  // Read back from the preferences, so the log shows the stored value.
  GetLog().Info(Read(GetPrefs(), keys::kName));
  User_Name->SetActive(false);
  MainMenu->SetActive(true);
}

}  // namespace thumparo
