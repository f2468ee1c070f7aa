#pragma once

#include <string>
#include <string_view>

/// The 32 layers that cameras and rays choose objects by. A mask has bit `1 << layer` set for each of its
/// layers.
namespace engine::Layers {

inline constexpr int kCount = 32;
inline constexpr int kDefault = 0;
inline constexpr int kIgnoreRaycast = 2;
inline constexpr int kUI = 5;
inline constexpr int kEverything = ~0;

/// The layer of that name. A name that is new gets a free layer, from 8 up; -1 when none is left.
int NameToLayer(std::string_view name);
/// Empty for a layer without a name.
std::string LayerToName(int layer);

constexpr bool MaskHas(int mask, int layer) {
  return (mask >> layer & 1) != 0;
}

}  // namespace engine::Layers
