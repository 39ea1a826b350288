// The tiny level's heads-up display widgets: one bare image, label, panel or button rectangle
// for each widget field of the display, named after the field (the purchase buttons after
// their operation); labels start with the text "scene text", the panels hidden.
#pragma once

#include "platform/core/engine.h"

namespace thumparo {
class InGame;
}

namespace thumparo::testing {

// Adds the widgets below the display's own object.
void AddTinyHudWidgets(Engine& engine, InGame& display);

}  // namespace thumparo::testing
