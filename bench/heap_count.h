// The bench program counts its heap allocations: every form of operator new is replaced (in
// heap_count.cpp) by one that adds to a counter. Allocations Bullet and SQLite make through
// malloc are not seen.
#pragma once

#include <cstdint>

namespace thumparo::bench {

// Allocations so far, on every thread.
int64_t HeapAllocations();

}  // namespace thumparo::bench
