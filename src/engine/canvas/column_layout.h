#pragma once

#include "engine/canvas/canvas.h"

namespace engine {

/// Stacks its active children from the top, each as wide as itself, and grows to hold them. A child with a
/// `Text` is as high as that needs; any other keeps its height.
class ColumnLayout : public CanvasBehaviour {
 public:
  float spacing = 0;

  /// Done after every frame's updates anyway.
  void Arrange();

  static void Describe(ClassBuilder<ColumnLayout>& type);

 private:
  void LateUpdate() override { Arrange(); }
};

}  // namespace engine
