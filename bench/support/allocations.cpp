/*
 * Replaces the plain global `new` and `delete` with ones over `malloc` and `free` that count each
 * `new`. `AllocationCounter` reads the count at both ends of its life and reports the difference.
 */
#include "support/allocations.h"

#include <cstdlib>
#include <new>

namespace {
// One count per thread, so it needs no lock.
thread_local std::size_t allocations = 0;
}

[[gnu::noinline]] void* operator new(std::size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size)) return memory;
  throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept {
  std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace bench {

AllocationCounter::AllocationCounter(benchmark::State& state) : m_state(state), m_before(allocations) {}

AllocationCounter::~AllocationCounter() {
  const auto counted = static_cast<double>(allocations - m_before);
  m_state.counters["allocations"] = {counted, benchmark::Counter::kAvgIterations};
}

}  // namespace bench
