/*
 * Spreads the active items over as few rows as the column limit allows, with row lengths kept
 * close, then sizes the grid's own rectangle to hold them. It all happens once, in Start, so items
 * switched on or off later do not move the others.
 */
#include "screens/popups/item_grid.h"

namespace playpen {
namespace {

int DivideRoundingUp(int count, int divisor) {
  return (count + divisor - 1) / divisor;
}

}  // namespace

void ItemGrid::Start() {
  std::vector<Ref<RectTransform>> shown;
  for (const Ref<RectTransform>& item : items) {
    if (item && item->gameObject()->activeSelf()) shown.push_back(item);
  }
  // With nothing to show, rows would be 0 and the next division would be by zero. The rectangle
  // keeps its size.
  if (shown.empty()) return;

  const int count = static_cast<int>(shown.size());
  const int rows = DivideRoundingUp(count, std::max(1, maxColumns));
  // Dividing again by the rows evens them out: 4 items with at most 3 columns need 2 rows, which
  // gives 2 columns, so 2 + 2 rather than 3 + 1.
  const int columns = DivideRoundingUp(count, rows);
  for (int index = 0; index < count; ++index) {
    const int row = index / columns;
    const int inThisRow = std::min(columns, count - row * columns);
    const Vector2 cell(index % columns - (inThisRow - 1) / 2.f, (rows - 1) / 2.f - row);
    // Half the header down, because the rectangle grows by the whole header about its centre.
    shown[index]->SetAnchoredPosition(cell * cellSize - Vector2(0, header / 2));
  }
  rectTransform()->SetSize(Vector2(columns, rows) * cellSize + 2.f * padding + Vector2(0, header));
}

void ItemGrid::Describe(ClassBuilder<ItemGrid>& type) {
  type.Field("items", &ItemGrid::items, kSaved)
      .Field("maxColumns", &ItemGrid::maxColumns, kSaved)
      .Field("cellSize", &ItemGrid::cellSize, kSaved)
      .Field("padding", &ItemGrid::padding, kSaved)
      .Field("header", &ItemGrid::header, kSaved);
}

}  // namespace playpen
