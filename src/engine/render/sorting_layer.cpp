#include "engine/render/sorting_layer.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/text.h"

namespace engine::SortingLayer {
namespace {

constexpr std::string_view kDefault = "Default";

struct Layers {
  int PlaceOf(std::string_view name) const {
    const auto found = std::ranges::find(names, name);
    return (found != names.end() ? found : std::ranges::find(names, kDefault)) - names.begin();
  }

  std::vector<std::string> names{"Background", "Default", "Foreground", "UI", "Popup"};
};

}  // namespace

int NameToID(std::string_view name) {
  const Layers& layers = Slot<Layers>();
  return layers.PlaceOf(name) - layers.PlaceOf(kDefault);
}

std::string IDToName(int id) {
  const Layers& layers = Slot<Layers>();
  const std::size_t place = static_cast<std::size_t>(id) + layers.PlaceOf(kDefault);
  return place < layers.names.size() ? layers.names[place] : std::string(kDefault);
}

}  // namespace engine::SortingLayer
