/*
 * Holds the table of playable characters and turns an entry into the meshes a 3D figure wears.
 * Each accessory in the table expands into one or more pieces tied to a body part, and that
 * expansion is repeatable, so a dressed figure can be traced back to its character by dressing
 * every entry again and comparing. The height of a figure is worked out from the same pieces.
 */
#include "content/characters.h"

#include <algorithm>

namespace thumparo {

namespace {

using A = Accessory;
using P = FigurePart;

// The plain figure's neck stands this high; its head reaches this far above the neck.
constexpr float kNeckHeight = 1.48f;
constexpr float kHeadTop = 0.42f;

// `turn` comes last here only so that it can be left out; the stored piece has it before the
// colour.
void Add(FigureLook& look, P part, MeshKind mesh, Vec3 position, Vec3 size, const Color& color,
         Vec3 turn = Vec3(0)) {
  look.accessories.push_back({part, mesh, position, size, turn, color});
}

// Positions are from the part's joint (the neck for the head, the hips for the body, the shoulder
// for an arm): the head is a ball of radius 0.21 around (0, 0.22, 0), the body 0.32 wide from the
// hips to 0.7 above them.
void Dress(FigureLook& look, const Wearing& piece) {
  const Color& c = piece.color;
  // There is no default case: an Accessory without a case here adds no pieces, and
  // CharacterWearing then cannot see it.
  switch (piece.kind) {
    case A::Cap:
      // Slightly wider than the head ball, 0.45 against 0.42, so the cap encloses it instead of
      // sinking in. The brim goes at positive z, the figure's front.
      Add(look, P::Head, MeshKind::Sphere, {0, 0.3f, 0}, {0.45f, 0.28f, 0.45f}, c);
      Add(look, P::Head, MeshKind::Box, {0, 0.3f, 0.2f}, {0.3f, 0.03f, 0.18f}, c);
      break;
    case A::Headband:
      Add(look, P::Head, MeshKind::Cylinder, {0, 0.3f, 0}, {0.44f, 0.07f, 0.44f}, c);
      break;
    case A::Wristbands:
      for (P arm : {P::LeftArm, P::RightArm})
        Add(look, arm, MeshKind::Cylinder, {0, -0.5f, 0}, {0.23f, 0.08f, 0.23f}, c);
      break;
    case A::Horns:
      // The sign mirrors both the place and the turn, so one set of numbers serves both horns.
      for (float side : {-1.0f, 1.0f})
        Add(look, P::Head, MeshKind::Capsule, {0.15f * side, 0.42f, 0}, {0.07f, 0.09f, 0.07f}, c,
            {0, 0, -30 * side});
      break;
    case A::Beanie:
      Add(look, P::Head, MeshKind::Sphere, {0, 0.3f, 0}, {0.46f, 0.3f, 0.46f}, c);
      Add(look, P::Head, MeshKind::Sphere, {0, 0.46f, 0}, {0.11f, 0.11f, 0.11f}, colors::kWhite);
      break;
    case A::Mohawk:
      Add(look, P::Head, MeshKind::Box, {0, 0.42f, -0.02f}, {0.05f, 0.12f, 0.32f}, c);
      break;
    case A::Scarf:
      // Tied to the body, not the head, just below the body's top at 0.7.
      Add(look, P::Body, MeshKind::Cylinder, {0, 0.66f, 0}, {0.38f, 0.09f, 0.3f}, c);
      Add(look, P::Body, MeshKind::Box, {0.08f, 0.55f, 0.13f}, {0.07f, 0.18f, 0.03f}, c);
      break;
    case A::TopHat:
      Add(look, P::Head, MeshKind::Cylinder, {0, 0.37f, 0}, {0.5f, 0.025f, 0.5f}, c);
      // The crown is 0.26 tall around 0.5, so it starts at 0.37, the height of the brim.
      Add(look, P::Head, MeshKind::Cylinder, {0, 0.5f, 0}, {0.3f, 0.26f, 0.3f}, c);
      break;
    case A::Backpack:
      Add(look, P::Body, MeshKind::Box, {0, 0.38f, -0.17f}, {0.26f, 0.32f, 0.13f}, c);
      break;
    case A::Antenna:
      Add(look, P::Head, MeshKind::Cylinder, {0, 0.5f, 0}, {0.04f, 0.18f, 0.04f}, c);
      // The tip reaches down to 0.57 and the mast up to 0.59, so the two overlap.
      Add(look, P::Head, MeshKind::Sphere, {0, 0.62f, 0}, {0.1f, 0.1f, 0.1f}, c);
      break;
    case A::Shades:
      Add(look, P::Head, MeshKind::Box, {0, 0.25f, 0.2f}, {0.3f, 0.06f, 0.04f}, c);
      break;
  }
}

// Exact comparison of floats works because a matching look was copied from the same table values,
// not computed.
bool SameBuild(const FigureBuild& a, const FigureBuild& b) {
  return a.stature == b.stature && a.girth == b.girth && a.head == b.head && a.limbs == b.limbs;
}

bool SamePiece(const FigureAccessory& a, const FigureAccessory& b) {
  return a.part == b.part && a.mesh == b.mesh && a.position == b.position && a.size == b.size &&
         a.eulerAngles == b.eulerAngles && a.color == b.color;
}

Color Rgb(float r, float g, float b) {
  return {r, g, b, 1};
}

}  // namespace

// Built on the first call and kept until the program ends, so references and pointers into it stay
// valid.
const std::array<CharacterLook, kCharacters>& Characters() {
  static const std::array<CharacterLook, kCharacters> characters{{
      // The runner every player starts with: the plain figure, as the levels have always shown.
      {"Dash", Rgb(0.22f, 0.5f, 0.95f), {}, {}},
      {"Bolt",
       Rgb(1.0f, 0.82f, 0.15f),
       {1.05f, 0.85f, 0.95f, 0.85f},
       {{A::Headband, colors::kWhite}, {A::Wristbands, colors::kWhite}}},
      {"Tank",
       Rgb(0.35f, 0.6f, 0.3f),
       {0.95f, 1.35f, 1.0f, 1.35f},
       {{A::Horns, Rgb(0.95f, 0.92f, 0.8f)}}},
      {"Pip",
       Rgb(1.0f, 0.5f, 0.72f),
       {0.9f, 1.0f, 1.3f, 0.9f},
       {{A::Beanie, Rgb(0.45f, 0.75f, 1)}}},
      {"Rex",
       Rgb(1.0f, 0.55f, 0.15f),
       {1.08f, 1.05f, 0.95f, 1.1f},
       {{A::Mohawk, Rgb(0.6f, 0.2f, 0.85f)}}},
      {"Frost", Rgb(0.55f, 0.85f, 1.0f), {}, {{A::Scarf, Rgb(0.85f, 0.15f, 0.2f)}}},
      {"Duke",
       Rgb(0.55f, 0.35f, 0.85f),
       {1.04f, 0.9f, 1.0f, 0.9f},
       {{A::TopHat, Rgb(0.1f, 0.1f, 0.12f)}}},
      {"Scout",
       Rgb(0.62f, 0.42f, 0.25f),
       {1.0f, 1.05f, 1.0f, 1.05f},
       {{A::Backpack, Rgb(0.25f, 0.55f, 0.3f)}, {A::Cap, Rgb(0.9f, 0.2f, 0.2f)}}},
      {"Zap",
       Rgb(0.75f, 0.78f, 0.84f),
       {1.08f, 1.2f, 1.05f, 1.2f},
       {{A::Antenna, Rgb(0.95f, 0.25f, 0.2f)}, {A::Shades, Rgb(0.1f, 0.1f, 0.12f)}}},
  }};
  return characters;
}

// An index out of range gives the first character instead of failing. The check comes before the
// cast, which would turn -1 into a huge index.
const CharacterLook& CharacterAt(int index) {
  if (index < 0 || index >= kCharacters) index = 0;
  return Characters()[static_cast<size_t>(index)];
}

FigureLook FigureLookOf(const CharacterLook& character) {
  FigureLook look;
  look.build = character.build;
  for (const Wearing& piece : character.wears) Dress(look, piece);
  return look;
}

// Pieces must match in number and order as well as in value. The character's own colour is not
// compared, so two entries that differ only in colour would both be found as the earlier one. Null
// means that no entry matches.
const CharacterLook* CharacterWearing(const FigureLook& look) {
  for (const CharacterLook& character : Characters()) {
    const FigureLook dressed = FigureLookOf(character);
    if (SameBuild(dressed.build, look.build) &&
        std::equal(dressed.accessories.begin(), dressed.accessories.end(), look.accessories.begin(),
                   look.accessories.end(), SamePiece))
      return &character;
  }
  return nullptr;
}

// Only head pieces count, and one lower than the bare head changes nothing. With stature 1.04,
// head 1 and a top hat, the crown ends at 0.5 + 0.13 = 0.63, so the top is 1.04 * (1.48 + 0.63),
// about 2.19.
float FigureTop(const FigureLook& look) {
  float head = kHeadTop;
  for (const FigureAccessory& piece : look.accessories)
    if (piece.part == FigurePart::Head)
      head = std::max(head, piece.position.y + piece.size.y * 0.5f);
  return look.build.stature * (kNeckHeight + look.build.head * head);
}

}  // namespace thumparo
