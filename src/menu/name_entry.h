// The player-name entry. mainmenu takes the field's text: an empty name shows the warning and
// stores nothing; any other (spaces too, as typed, untrimmed) hides the warning, is stored under
// "Name" and written to the log, and the name panel gives way to the main menu panel. NameInfo
// takes the field's text and records the privacy acceptance ("PP" = 10). Length and characters
// are the input field's settings.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace thumparo {

class TextInput;

class SceneManagment : public Component {
 public:
  static inline Ref<SceneManagment> instance;
  static void DeclareOperations(Operations<SceneManagment>& ops);

  Ref<TextInput> InputText;
  Ref<SceneObject> WarningText;
  Ref<SceneObject> MainMenu;  // the main menu panel
  Ref<SceneObject> User_Name;

  void OnCreate() override;

  void NameInfo();
  void mainmenu();

  const std::string& Name() const { return NameText; }

 private:
  std::string NameText;
  [[maybe_unused]] int count = 0;  // kept from the design; nothing reads it
};

}  // namespace thumparo
