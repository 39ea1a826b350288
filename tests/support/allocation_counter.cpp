/*
 * Replaces the global allocation operators with malloc and free, and counts allocations on a
 * thread while at least one AllocationCounter is alive there. The total isn't reset; each counter
 * remembers where it started and reports the difference, which is what lets counters nest.
 */
#include "support/allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {
// Both values are per thread, so a counter has to be destroyed on the thread that made it.
thread_local int gCounters = 0;
thread_local int64_t gAllocations = 0;

void* Allocate(std::size_t size) noexcept {
  if (gCounters > 0) ++gAllocations;
  // malloc(0) may return null, which would look like a failure, so an empty request asks for one
  // byte.
  return std::malloc(size == 0 ? 1 : size);
}

void* AllocateOrThrow(std::size_t size) {
  if (void* memory = Allocate(size)) return memory;
  throw std::bad_alloc();
}
}  // namespace

// Every unaligned form is replaced, so each allocation is paired with its own release (the
// sanitizers check the pairing).
void* operator new(std::size_t size) {
  return AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
  return AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete[](void* memory) noexcept {
  std::free(memory);
}
// The sized forms ignore the size, since free needs just the pointer.
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}

namespace thumparo::testing {

AllocationCounter::AllocationCounter() : start_(gAllocations) {
  ++gCounters;
}

AllocationCounter::~AllocationCounter() {
  --gCounters;
}

int64_t AllocationCounter::Count() const {
  return gAllocations - start_;
}

}  // namespace thumparo::testing
