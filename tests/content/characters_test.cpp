// Every character of the shop is told by its look alone, so a level's runner names the character
// it is dressed as, and a look that only nearly matches names none.
#include "content/characters.h"

#include <gtest/gtest.h>

namespace thumparo {
namespace {

TEST(CharacterWearingTest, EachCharacterIsKnownByItsLook) {
  for (const CharacterLook& character : Characters())
    EXPECT_EQ(CharacterWearing(FigureLookOf(character)), &character) << character.name;
}

TEST(CharacterWearingTest, ALookThatOnlyNearlyMatchesIsNoCharacter) {
  FigureLook oneWristband = FigureLookOf(Characters()[1]);  // Bolt, a wristband short
  oneWristband.accessories.pop_back();
  EXPECT_EQ(CharacterWearing(oneWristband), nullptr);

  FigureLook recoloured = FigureLookOf(Characters()[2]);
  recoloured.accessories[0].color = colors::kWhite;
  EXPECT_EQ(CharacterWearing(recoloured), nullptr);

  FigureLook stocky = FigureLookOf(Characters()[0]);
  stocky.build.girth = 1.2f;
  EXPECT_EQ(CharacterWearing(stocky), nullptr);
}

}  // namespace
}  // namespace thumparo
