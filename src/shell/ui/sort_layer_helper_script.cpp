/*
 * Writes one sorting layer and order to a kept list of renderers. SetLayerName rebuilds that list
 * and then lets SetLayerValue do the writing, so renderers added later are reached only after
 * another SetLayerName.
 */
#include "shell/ui/sort_layer_helper_script.h"

namespace playpen {

void SortLayerHelperScript::SetLayerName(std::string name) {
  layerName = std::move(name);
  renderers = GetComponentsInChildren<engine::Renderer>();
  SetLayerValue(layerValue);
}

void SortLayerHelperScript::SetLayerValue(int value) {
  layerValue = value;
  for (const auto& renderer : renderers) {
    // The list outlives the call that filled it, so a reference in it may have become null.
    if (!renderer) continue;
    renderer->SetSortingLayerName(layerName);
    renderer->SetSortingOrder(layerValue);
  }
}

void SortLayerHelperScript::ApplyIfAutomatic() {
  if (autoSet) SetLayerName(layerName);
}

void SortLayerHelperScript::Describe(engine::ClassBuilder<SortLayerHelperScript>& type) {
  type.Field("autoSet", &SortLayerHelperScript::autoSet, engine::kSaved)
      .Field("layerName", &SortLayerHelperScript::layerName, engine::kSaved)
      .Field("layerValue", &SortLayerHelperScript::layerValue, engine::kSaved);
}

}  // namespace playpen
