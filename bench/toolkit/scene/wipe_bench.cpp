#include <benchmark/benchmark.h>

#include "toolkit/scene/paint/coverage.h"

namespace playpen {
namespace {

constexpr Vector2 kBrushHalfSize{32, 32};
constexpr int kWipes = 2000;

/// The n-th wipe of a sweep to and fro across the middle row, the same in every run.
Vector2 WipePlace(int n) {
  return {0.25f + static_cast<float>(n % 100) / 200, 0.5f};
}

/// What a grid without a running count does after each wipe: visit every pixel to know the share.
class RecountingWipeGrid {
 public:
  explicit RecountingWipeGrid(const engine::Picture& picture)
      : m_width(picture.width), m_height(picture.height), m_remaining(picture.pixels.size()) {
    for (std::size_t i = 0; i < m_remaining.size(); ++i) m_remaining[i] = picture.pixels[i].a >= 26;
    m_startCount = Count();
  }

  void Wipe(Vector2 uv, Vector2 half) {
    const int firstColumn = std::max(static_cast<int>(uv.x * m_width - half.x), 0);
    const int lastColumn = std::min(static_cast<int>(uv.x * m_width + half.x), m_width - 1);
    const int firstRow = std::max(static_cast<int>(uv.y * m_height - half.y), 0);
    const int lastRow = std::min(static_cast<int>(uv.y * m_height + half.y), m_height - 1);
    for (int y = firstRow; y <= lastRow; ++y) {
      for (int x = firstColumn; x <= lastColumn; ++x) m_remaining[y * m_width + x] = 0;
    }
    m_wipedShare = static_cast<float>(m_startCount - Count()) / static_cast<float>(m_startCount);
  }

  float wipedShare() const { return m_wipedShare; }

 private:
  int Count() const { return static_cast<int>(std::count(m_remaining.begin(), m_remaining.end(), 1)); }

  int m_width;
  int m_height;
  std::vector<std::uint8_t> m_remaining;
  int m_startCount = 0;
  float m_wipedShare = 0;
};

/// One wipe of a 64-pixel brush and the progress after it, on a square picture with the given side. Both
/// grids make the same wipes the same number of times, so their last shares must be equal.
template <class Grid>
void Wipe(benchmark::State& state) {
  const int side = static_cast<int>(state.range());
  Grid grid(engine::Picture(side, side, {0, 0, 0, 255}));
  int wipes = 0;
  for (auto _ : state) {
    grid.Wipe(WipePlace(wipes++), kBrushHalfSize);
    benchmark::DoNotOptimize(grid.wipedShare());
  }
  state.counters["wiped_share"] = grid.wipedShare();
  state.counters["brush_pixels"] = (2 * kBrushHalfSize.x + 1) * (2 * kBrushHalfSize.y + 1);
  state.counters["picture_pixels"] = side * side;
}
BENCHMARK(Wipe<WipeGrid>)->Name("Wipe")->Arg(256)->Arg(2048)->Iterations(kWipes);
BENCHMARK(Wipe<RecountingWipeGrid>)
    ->Name("WipeRecountingEveryPixel")
    ->Arg(256)
    ->Arg(2048)
    ->Iterations(kWipes);

}  // namespace
}  // namespace playpen
