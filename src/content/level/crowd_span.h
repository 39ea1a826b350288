// How far a group of items laid out in a row, column, block or zigzag reaches to each side of its
// centre. The level file's track check and the level generator measure groups with the same
// rule, so a generated level is never refused for reaching past the track's edge.
#pragma once

#include <algorithm>

#include "content/level/level_data.h"

namespace thumparo {

// `count` items `spacing` apart; a block is `columns` wide; a zigzag steps `spacing` to each side.
inline float HalfSpan(CrowdLayout layout, int count, float spacing, int columns) {
  switch (layout) {
    case CrowdLayout::Row:
      return static_cast<float>(count - 1) * spacing / 2;
    case CrowdLayout::Column:
      return 0;
    case CrowdLayout::Block:
      return static_cast<float>(std::min(count, columns) - 1) * spacing / 2;
    case CrowdLayout::Zigzag:
      return spacing;
  }
  return 0;
}

inline float HalfSpan(const CrowdPiece& group) {
  return HalfSpan(group.layout, group.count, group.spacing, group.columns);
}

}  // namespace thumparo
