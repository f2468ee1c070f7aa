/*
 * Measures painting progress on two kinds of grid. `CoverageGrid` counts cells up as they are
 * first marked, while `WipeGrid` counts visible pixels down as they are wiped. A count changes
 * only when a cell or pixel does, so repeated strokes in one place add nothing.
 */
#include "toolkit/scene/paint/coverage.h"

#include <algorithm>

namespace playpen {
namespace {

/// A pixel counts when its alpha is above 0.1.
constexpr int kFaintestVisibleAlpha = 26;

float Share(int part, std::size_t whole) {
  return whole > 0 ? static_cast<float>(part) / static_cast<float>(whole) : 0;
}

int CellOf(float coordinate, int cells) {
  // With 20 cells, 0.5 falls in cell 10, and 1 would fall in cell 20, so it is held to 19.
  return std::min(static_cast<int>(engine::Clamp01(coordinate) * cells), cells - 1);
}

struct Span {
  int first = 0;
  int last = -1;
};

/// The pixels from `centre - half` to `centre + half` that lie in a row of `length`.
Span SpanAround(float centre, float half, int length) {
  // Clamped while still a float, since converting one that `int` cannot hold is undefined. A
  // centre of 10.5 and a half of 3 give pixels 7 to 13.
  const float first = std::max(std::trunc(centre - half), 0.f);
  const float last = std::min(std::trunc(centre + half), length - 1.f);
  return first <= last ? Span{static_cast<int>(first), static_cast<int>(last)} : Span{};
}

}  // namespace

CoverageGrid::CoverageGrid(int columns, int rows)
    : m_columns(std::clamp(columns, 0, engine::kMaxPictureSide)),
      m_rows(std::clamp(rows, 0, engine::kMaxPictureSide)),
      m_marked(m_columns * m_rows) {}

void CoverageGrid::Mark(Vector2 uv) {
  if (m_marked.empty()) return;
  // `auto` is here a proxy into the bit vector, so the assignment below reaches the grid; a `bool`
  // would be a copy.
  auto cell = m_marked[CellOf(uv.x, m_columns) + m_columns * CellOf(uv.y, m_rows)];
  m_markedCount += !cell;
  cell = true;
}

void CoverageGrid::Clear() {
  *this = CoverageGrid(m_columns, m_rows);
}

float CoverageGrid::share() const {
  return Share(m_markedCount, m_marked.size());
}

WipeGrid::WipeGrid(const engine::Picture& picture) : m_width(picture.width), m_height(picture.height) {
  m_remaining.reserve(picture.pixels.size());
  for (const engine::Color32& pixel : picture.pixels) {
    m_startCount += m_remaining.emplace_back(pixel.a >= kFaintestVisibleAlpha);
  }
  m_remainingCount = m_startCount;
}

void WipeGrid::Wipe(Vector2 uv, Vector2 halfSize) {
  const Span columns = SpanAround(uv.x * m_width, halfSize.x, m_width);
  const Span rows = SpanAround(uv.y * m_height, halfSize.y, m_height);
  for (int y = rows.first; y <= rows.last; ++y) {
    for (int x = columns.first; x <= columns.last; ++x) {
      // The old value is 1 only on a visible pixel's first wipe.
      m_remainingCount -= std::exchange(m_remaining[y * m_width + x], 0);
    }
  }
}

float WipeGrid::remainingShare() const {
  return Share(m_remainingCount, m_remaining.size());
}

float WipeGrid::wipedShare() const {
  return Share(m_startCount - m_remainingCount, m_startCount);
}

}  // namespace playpen
