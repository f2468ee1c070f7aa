/*
 * Turns sorting layer names into ids and back by their place in one text list, which `Layers`
 * reads when it is constructed. Both directions count from the place of "Default", so layers
 * listed before it get negative ids.
 */
#include "engine/render/sorting_layer.h"

#include <algorithm>

#include "engine/asset/resources.h"
#include "engine/asset/text_asset.h"
#include "engine/core/runtime.h"
#include "engine/core/text.h"

namespace engine::SortingLayer {
namespace {

constexpr std::string_view kDefault = "Default";

struct Layers {
  Layers() {
    const auto list = Resources::Load<TextAsset>("SortingLayers");
    // Without the list `names` stays empty; every name then has id 0 and every id reads as
    // "Default".
    if (!list) return;
    for (const std::string& line : text::Split(list->text(), "\n")) {
      if (std::string name = text::Trim(line); !name.empty()) names.push_back(std::move(name));
    }
    if (std::ranges::count(names, kDefault) == 0) names.emplace(names.begin(), kDefault);
  }

  int PlaceOf(std::string_view name) const {
    const auto found = std::ranges::find(names, name);
    return (found != names.end() ? found : std::ranges::find(names, kDefault)) - names.begin();
  }

  std::vector<std::string> names;
};

}  // namespace

int NameToID(std::string_view name) {
  const Layers& layers = Slot<Layers>();
  return layers.PlaceOf(name) - layers.PlaceOf(kDefault);
}

std::string IDToName(int id) {
  const Layers& layers = Slot<Layers>();
  // A negative id wraps round and the sum wraps back: with "Default" at place 2, id -1 gives 1,
  // while -3 stays huge and fails the range check.
  const std::size_t place = static_cast<std::size_t>(id) + layers.PlaceOf(kDefault);
  return place < layers.names.size() ? layers.names[place] : std::string(kDefault);
}

}  // namespace engine::SortingLayer
