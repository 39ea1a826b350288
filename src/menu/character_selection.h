// The character shop: nine characters, 0 to 8. Character 0 is owned from the start; each other one
// is bought once for 1000 cash ("TotalCash"), which takes strictly more than 1000. The player
// selects one character ("Index"); the shop shows it (Ch) and marks it (Selected_Character). Three
// cash labels follow "TotalCash" every frame.
//
// On creation "Character_Index" is seeded to 0 and "Character_Buy" to 2 (where it reads 0) and the
// labels are filled; before the first frame the stored selection is shown and the overlays of
// owned characters are hidden (character k >= 1 is owned when "Disable_CH_k" holds k, character 0
// when "Disable_CH_0" holds 0, as it does when missing).
//
// Buy("k") with too little cash shows NO_Money and changes nothing; otherwise it hides overlay k,
// stores k as owned, lowers "TotalCash" by 1000 and rewrites the character panel's label at once.
// An argument other than "0" to "8" buys nothing and costs nothing (one warning line). Buy does not
// check ownership and Select_Char does not check it either: an owned character's buy control must
// sit on the overlay the purchase hides, and a locked character's overlay must cover its select
// control. Select_Char with another argument keeps the last selection and stores it again.
//
// A scene with fewer displays, markers or overlays than the character asked for is one error line.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"

namespace thumparo {

class Text;

class Character_Selection : public Component {
 public:
  static inline Ref<Character_Selection> instance;
  static void DeclareOperations(Operations<Character_Selection>& ops);

  std::vector<Ref<SceneObject>> Ch;
  Ref<SceneObject> Disable_Character0;
  Ref<SceneObject> Disable_Character1;
  Ref<SceneObject> Disable_Character2;
  Ref<SceneObject> Disable_Character3;
  Ref<SceneObject> Disable_Character4;
  Ref<SceneObject> Disable_Character5;
  Ref<SceneObject> Disable_Character6;
  Ref<SceneObject> Disable_Character7;
  Ref<SceneObject> Disable_Character8;
  std::vector<Ref<SceneObject>> Selected_Character;
  Ref<SceneObject> NO_Money;
  int Total_Cash = 0;
  Ref<Text> T_Cash_Text_CH;
  Ref<Text> T_Cash_Text_Menu;
  Ref<Text> T_Cash_Text_Low_Cash;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  void Buy(std::string buy_Value);
  void Select_Char(std::string Char_Select);

  // The lock overlay of character k (0 to 8).
  Ref<SceneObject>& Disable_Character(int k);

 private:
  void ShowCash();

  int Required_cash = 1000;
  int i = 0;
};

}  // namespace thumparo
