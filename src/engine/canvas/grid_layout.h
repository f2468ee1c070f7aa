#pragma once

#include "engine/canvas/canvas.h"

namespace engine {

/// Lays its active children out in cells of one size, from the top left. It takes as many columns as fit its
/// width, centres them, and grows in height to hold the rows.
class GridLayout : public CanvasBehaviour {
 public:
  Vector2 cellSize{100};
  Vector2 spacing;
  bool singleRow = false;  ///< It grows in width instead.

  /// Done after every frame's updates anyway.
  void Arrange();

  static void Describe(ClassBuilder<GridLayout>& type);

 private:
  void LateUpdate() override { Arrange(); }
};

}  // namespace engine
