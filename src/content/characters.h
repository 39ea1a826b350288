// The nine characters of the shop, numbered as the shop numbers them (0 to 8): a name, the colour
// the menu paints them in, their build and what they wear. The menu draws them as flat figures
// (character_pictures.h); a level dresses its runner in the selected one's build and accessories,
// while the runner's body keeps the crowd colour the run gives it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/math/math.h"
#include "platform/render/figure_look.h"

namespace thumparo {

enum class Accessory {
  Cap,
  Headband,
  Wristbands,
  Horns,
  Beanie,
  Mohawk,
  Scarf,
  TopHat,
  Backpack,
  Antenna,
  Shades
};

struct Wearing {
  Accessory kind;
  Color color;
};

struct CharacterLook {
  std::string name;
  Color color;
  FigureBuild build;
  std::vector<Wearing> wears;  // back to front
};

inline constexpr int kCharacters = 9;

const std::array<CharacterLook, kCharacters>& Characters();
// The character of a stored selection; character 0 for a number out of range.
const CharacterLook& CharacterAt(int index);

// The build and accessories a runner in the world wears.
FigureLook FigureLookOf(const CharacterLook& character);
// The character whose build and accessories `look` is (as FigureLookOf dresses it); null for a
// look no character of the shop wears.
const CharacterLook* CharacterWearing(const FigureLook& look);
// How far above its feet the dressed figure reaches, in the unscaled figure's units (1.9 for the
// plain figure).
float FigureTop(const FigureLook& look);

}  // namespace thumparo
