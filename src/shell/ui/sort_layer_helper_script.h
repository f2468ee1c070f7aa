#pragma once

#include "engine/render/renderer.h"

namespace playpen {

/// Forces one sorting layer and order on the renderers of its object and its active descendants.
class SortLayerHelperScript : public engine::Component {
 public:
  bool autoSet = false;  ///< Whether it does so by itself, on waking and again in its first frame.

  const std::string& LayerName() const { return layerName; }
  /// Collects the renderers anew, and applies the layer and the order.
  void SetLayerName(std::string name);

  int LayerValue() const { return layerValue; }
  /// Applies both to the renderers that were collected last.
  void SetLayerValue(int value);

  static void Describe(engine::ClassBuilder<SortLayerHelperScript>& type);

 private:
  void Awake() override { ApplyIfAutomatic(); }
  void Start() override { ApplyIfAutomatic(); }
  void ApplyIfAutomatic();

  std::vector<engine::Ref<engine::Renderer>> renderers;
  std::string layerName = "Default";
  int layerValue = 0;
};

}  // namespace playpen
