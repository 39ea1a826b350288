// Writing a level as a level file (the format of docs/levels.md), in the style of the
// hand-made files: the top-level fields in a fixed order, one sky, and one piece, per line.
//
// The text depends only on the level: the same level always gives the same bytes, so a
// regenerated file differs from the checked-in one only where the level changed. A piece's `x`
// is written only where the piece uses it and it is not 0, and a field only where it says
// something (a gate's width when it is not the full track, a block's columns). Numbers are
// written with at most three decimals, so what was read from a file writes back as it was.
#pragma once

#include <string>

#include "content/level/level_data.h"

namespace thumparo {

std::string LevelFileText(const LevelData& level);

}  // namespace thumparo
