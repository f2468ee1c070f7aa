/*
 * Maps layer names to indices and back through one table of names, in which an empty string marks
 * a layer without a name.
 */
#include "engine/scene/layers.h"

#include <algorithm>

#include "engine/core/runtime.h"

namespace engine::Layers {
namespace {

constexpr int kFirstFreeLayer = 8;

struct LayerNames : std::array<std::string, kCount> {
  LayerNames() {
    at(kDefault) = "Default";
    at(kIgnoreRaycast) = "Ignore Raycast";
    at(kUI) = "UI";
  }
};

}  // namespace

int NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  auto& names = Slot<LayerNames>();
  auto found = std::find(names.begin(), names.end(), name);
  // Layers 1, 3, 4, 6 and 7 have no name either, but the search starts at 8, so they are not given
  // out.
  if (found == names.end()) found = std::find(names.begin() + kFirstFreeLayer, names.end(), "");
  if (found == names.end()) return -1;
  *found = name;
  return static_cast<int>(found - names.begin());
}

std::string LayerToName(int layer) {
  return layer >= 0 && layer < kCount ? Slot<LayerNames>()[layer] : "";
}

}  // namespace engine::Layers
