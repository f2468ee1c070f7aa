#include <benchmark/benchmark.h>

#include "toolkit/scene/paint/coverage.h"

namespace playpen {
namespace {

/// One wipe of a 64-pixel brush and the progress after it, on a square picture with the given side.
void Wipe(benchmark::State& state) {
  const int side = static_cast<int>(state.range());
  WipeGrid grid(engine::Picture(side, side, {0, 0, 0, 255}));
  int step = 0;
  for (auto _ : state) {
    grid.Wipe({0.25f + static_cast<float>(step++ % 100) / 200, 0.5f}, {32, 32});
    benchmark::DoNotOptimize(grid.wipedShare());
  }
}
BENCHMARK(Wipe)->Arg(256)->Arg(2048);

}  // namespace
}  // namespace playpen
