// A colour gate: a trigger carrying a colour name ("Green", "Pink" or "Yellow"). The player's
// contact rules repaint the player and switch the gate's collider off, so it acts once.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace thumparo {

class ColorPoint final : public Component {
 public:
  std::string myColor;
};

}  // namespace thumparo
