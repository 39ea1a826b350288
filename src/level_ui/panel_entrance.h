// The entrance both result panels share, as a timed sequence on scaled game time: the banner
// scales up (0.25 s), then the smiley scales up and turns upright with an elastic ease, then the
// panel's button rises to y = 380 of the canvas (0.2 s). The widgets start from the scale,
// rotation and place the scene gave them.
#pragma once

#include "platform/core/component.h"

namespace thumparo {

class Button;
class Image;

Sequence PanelEntrance(Ref<Image> banner, Ref<Image> smiley, Ref<Button> button,
                       float smileyDuration);

}  // namespace thumparo
