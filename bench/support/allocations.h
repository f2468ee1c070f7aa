#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>

namespace bench {

/// Reports how often this thread called `new` per iteration during its life, as the counter "allocations".
class AllocationCounter {
 public:
  explicit AllocationCounter(benchmark::State& state);
  ~AllocationCounter();

 private:
  benchmark::State& m_state;
  std::size_t m_before;
};

}  // namespace bench
