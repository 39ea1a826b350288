// A character drawn flat on a canvas, from the same table the levels dress their runner from: legs,
// arms, body and head of rounded pictures in the character's colour, with the character's build
// and what it wears. The picture stands on the bottom of its box; nothing in it catches the
// pointer, so it can lie on a button.
#pragma once

#include <string>

#include "content/dialog_widgets.h"

namespace thumparo {

struct CharacterLook;

UiRect& CharacterPicture(Engine& engine, Transform& parent, const std::string& name,
                         const widgets::Box& box, const CharacterLook& character);

}  // namespace thumparo
