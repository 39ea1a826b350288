// Splitting a list in place: the items that leave are moved to the end of `out` in their order
// and the ones that stay close up in theirs. An item that keeps its own slot is left untouched:
// some types are emptied by a move onto themselves (libc++'s std::function is), so the
// compaction never assigns an item onto itself.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace thumparo {

template <typename T, typename Leaves>
void MoveOutIf(std::vector<T>& items, std::vector<T>& out, Leaves leaves) {
  size_t kept = 0;
  for (size_t index = 0; index < items.size(); ++index) {
    if (leaves(items[index])) {
      out.push_back(std::move(items[index]));
    } else {
      if (kept != index) items[kept] = std::move(items[index]);
      ++kept;
    }
  }
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(kept), items.end());
}

}  // namespace thumparo
