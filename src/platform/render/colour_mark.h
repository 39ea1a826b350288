// The shape worn beside a crowd colour when the player has asked for colour shapes, so the colours
// can be told apart without seeing them. The game sets a renderer's or an image's `colourMark`;
// the front end draws the shape over it (above a figure's head, on a gate's pane, on a corner of
// an icon). None, the default, draws nothing, and the picture is as it would be without marks.
#pragma once

#include <cstdint>

namespace thumparo {

enum class ColourShape : uint8_t { None, Circle, Triangle, Square, Star };

}  // namespace thumparo
