// The settings panel's "Colour shapes" switch: stores the player's choice under "ColourShapes"
// (1 on, 0 off) at once; the next level started reads it (level/colour_shapes.h).
#pragma once

#include "platform/core/component.h"

namespace thumparo {

class ColourShapesSetting final : public Component {
 public:
  static void DeclareOperations(Operations<ColourShapesSetting>& ops);

  void ColourShapes_On();
  void ColourShapes_OFF();
};

}  // namespace thumparo
