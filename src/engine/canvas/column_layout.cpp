/*
 * Stacks rows downwards while adding up their heights, then gives the column the total.
 */
#include "engine/canvas/column_layout.h"

#include <algorithm>

#include "engine/canvas/text.h"

namespace engine {

void ColumnLayout::Arrange() {
  const Ref<RectTransform> column = rectTransform();
  float top = 0;
  for (int i = 0; i < column->childCount(); ++i) {
    const auto row = column->GetChild(i).As<RectTransform>();
    if (!row || !row->gameObject()->activeSelf()) continue;
    row->SetSizeDelta({0, row->sizeDelta().y});
    row->SetAnchor(RectAnchor::StretchTop);
    // The row already has the column's width when its label is asked for a height.
    if (const auto label = row->GetComponent<Text>()) row->SetSizeDelta({0, label->preferredHeight()});
    // Places the pivot, not the top edge: with `top` 50, height 40 and pivot 0.5, y is -50 - 20 =
    // -70.
    row->SetAnchoredPosition({0, -top - row->rect().height * (1 - row->pivot().y)});
    top += row->rect().height + spacing;
  }
  // Drops the spacing after the last row; without rows the height is 0, not negative.
  column->SetSize({column->rect().width, std::max(top - spacing, 0.f)});
}

void ColumnLayout::Describe(ClassBuilder<ColumnLayout>& type) {
  type.Field("spacing", &ColumnLayout::spacing).Method("Arrange", &ColumnLayout::Arrange);
}

}  // namespace engine
