/*
 * Counts the active children, derives columns and rows from the width, resizes the grid, and then
 * places each cell by its index.
 */
#include "engine/canvas/grid_layout.h"

#include <algorithm>

namespace engine {

void GridLayout::Arrange() {
  const Ref<RectTransform> grid = rectTransform();
  std::vector<Ref<RectTransform>> cells;
  for (const Ref<Transform>& child : grid->children()) {
    const auto cell = child.As<RectTransform>();
    if (cell && cell->gameObject()->activeSelf()) cells.push_back(cell);
  }

  const int count = static_cast<int>(cells.size());
  // At least 1, so the division below cannot be by zero.
  const Vector2 pitch = glm::max(cellSize + spacing, Vector2(1));
  // The last column needs no spacing after it, so one is added to the width: 320 wide with cells
  // of 100 and spacing 10 gives 330 / 110 = 3.
  const int fitting = static_cast<int>((grid->rect().width + spacing.x) / pitch.x);
  const int columns = std::max(singleRow ? count : std::min(count, fitting), 1);
  // Rounds up: 7 cells in 3 columns take 9 / 3 = 3 rows. An empty grid has 1 column and 0 rows.
  const int rows = (count + columns - 1) / columns;
  const Vector2 extent = glm::max(Vector2(columns, rows) * pitch - spacing, Vector2(0));
  grid->SetSize(singleRow ? Vector2(extent.x, grid->rect().height) : Vector2(grid->rect().width, extent.y));

  const float margin = (grid->rect().width - extent.x) / 2;
  for (int i = 0; i < count; ++i) {
    // Y is negative going down from the top. In 3 columns, cell 4 is in column 1 of row 1; the
    // integer division gives the row.
    const Vector2 lowerLeft(margin + pitch.x * (i % columns), -pitch.y * (i / columns) - cellSize.y);
    cells[i]->SetAnchor(RectAnchor::TopLeft);
    cells[i]->SetSizeDelta(cellSize);
    cells[i]->SetAnchoredPosition(lowerLeft + cellSize * cells[i]->pivot());
  }
}

void GridLayout::Describe(ClassBuilder<GridLayout>& type) {
  type.Field("cellSize", &GridLayout::cellSize)
      .Field("spacing", &GridLayout::spacing)
      .Field("singleRow", &GridLayout::singleRow)
      .Method("Arrange", &GridLayout::Arrange);
}

}  // namespace engine
