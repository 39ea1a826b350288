/*
 * Registers two operations by name, each writing one fixed value to the same preference and
 * keeping no state, so repeating one changes nothing more.
 */
#include "menu/colour_shapes_setting.h"

#include "foundation/pref_keys.h"
#include "platform/core/engine.h"

namespace thumparo {

void ColourShapesSetting::DeclareOperations(Operations<ColourShapesSetting>& ops) {
  ops.Add("ColourShapes_On", &ColourShapesSetting::ColourShapes_On);
  ops.Add("ColourShapes_OFF", &ColourShapesSetting::ColourShapes_OFF);
}

void ColourShapesSetting::ColourShapes_On() {
  Write(GetPrefs(), keys::kColourShapes, 1);
}

void ColourShapesSetting::ColourShapes_OFF() {
  Write(GetPrefs(), keys::kColourShapes, 0);
}

}  // namespace thumparo
