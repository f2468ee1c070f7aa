#pragma once

#include <vector>

#include "engine/render/picture.h"
#include "foundation/vocabulary.h"

// The two measures of how far a painting has come. Both keep a running count, so asking costs nothing.

namespace playpen {

/// Which cells of a surface have been painted at least once.
class CoverageGrid {
 public:
  /// Without a whole cell in both directions the grid is empty.
  explicit CoverageGrid(int columns = 0, int rows = 0);

  /// A texture coordinate outside 0 to 1 marks the nearest cell.
  void Mark(Vector2 uv);
  void Clear();

  int markedCount() const { return m_markedCount; }
  /// 0 for an empty grid.
  float share() const;
  /// Never true of an empty grid.
  bool Reaches(float wanted) const { return !m_marked.empty() && share() >= wanted; }

 private:
  int m_columns;
  int m_rows;
  std::vector<bool> m_marked;
  int m_markedCount = 0;
};

/// Which visible pixels of a picture have not been wiped yet.
class WipeGrid {
 public:
  WipeGrid() = default;
  explicit WipeGrid(const engine::Picture& picture);

  /// Wipes a rectangle around a texture coordinate; `halfSize` is in the picture's pixels.
  void Wipe(Vector2 uv, Vector2 halfSize);

  /// Of all the picture's pixels; 0 without a picture.
  float remainingShare() const;
  /// Of the pixels that were visible at first; 0 when there were none.
  float wipedShare() const;

 private:
  int m_width = 0;
  int m_height = 0;
  std::vector<std::uint8_t> m_remaining;
  int m_remainingCount = 0;
  int m_startCount = 0;
};

}  // namespace playpen
