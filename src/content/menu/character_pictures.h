// A character drawn flat on a canvas, from the same table the levels dress their runner from: legs,
// arms, body and head of rounded pictures in the character's colour, with the character's build
// and what it wears, and a smiling face. The picture stands on the bottom of its box; nothing in
// it catches the pointer, so it can lie on a button. A silhouette is the same outline, build and
// what it wears included, all in kSilhouette and without a face: a preview of a locked character.
#pragma once

#include <string>

#include "content/dialog_widgets.h"

namespace thumparo {

struct CharacterLook;

enum class PictureLook { Dressed, Silhouette };
inline constexpr Color kSilhouette{0.17f, 0.18f, 0.27f, 1};

UiRect& CharacterPicture(Engine& engine, Transform& parent, const std::string& name,
                         const widgets::Box& box, const CharacterLook& character,
                         PictureLook look = PictureLook::Dressed);

}  // namespace thumparo
