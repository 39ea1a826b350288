// The tiny level's ladder step: a block with a trigger and a label, built hidden as the ladder
// expects. Kept out of tiny_level.h because the 3D label's header and the UI text's header
// cannot share a translation unit (both name an enum TextAlignment).
#pragma once

#include <string>

#include "platform/core/engine.h"

namespace thumparo {
class PointCube;
}

namespace thumparo::testing {

ObjectTemplate TinyStepTemplate();
// What the step's 3D label reads.
std::string StepLabel(const PointCube& step);

}  // namespace thumparo::testing
