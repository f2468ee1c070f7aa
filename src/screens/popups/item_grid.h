#pragma once

#include "screens/controls.h"

namespace playpen {

/// Lays out those of its items that exist and are active in even, centred rows, and fits its own rectangle
/// around them. So a variant of a template only has to remove what it lacks.
class ItemGrid : public engine::CanvasBehaviour {
 public:
  std::vector<Ref<RectTransform>> items;  ///< Children that are anchored at the centre.
  int maxColumns = 1;
  Vector2 cellSize{100, 100};
  Vector2 padding;   ///< On each side.
  float header = 0;  ///< More room above the first row.

  static void Describe(ClassBuilder<ItemGrid>& type);

 private:
  void Start() override;
};

}  // namespace playpen
