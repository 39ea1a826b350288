// Counts the heap allocations of the test program (every form of operator new is replaced, in
// allocation_counter.cpp, which the test programs that count link in) while a counter is alive:
//
//   AllocationCounter counting;
//   for (int frame = 0; frame < 120; ++frame) engine.Step(1.0 / 60.0);
//   EXPECT_EQ(counting.Count(), 0);
//
// Counts on the thread that made the counter only. Counters may nest; each sees what happened
// while it lived.
#pragma once

#include <cstdint>

namespace thumparo::testing {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  int64_t Count() const;

 private:
  int64_t start_;
};

}  // namespace thumparo::testing
