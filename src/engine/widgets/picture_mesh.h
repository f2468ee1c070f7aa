#pragma once

#include "engine/render/geometry.h"

namespace engine {

/// Stretches the `pixels` of a texture over `area`, all but their `border`, which keeps one unit a pixel.
inline void AddPicture(Geometry& mesh, const Rect& area, const Rect& pixels, Vector4 border,
                       Vector2 textureSize) {
  const Vector2 innerMin = pixels.min() + Vector2(border.x, border.y);
  const Vector2 innerMax = pixels.max() - Vector2(border.z, border.w);
  mesh.AddNineSlice({.area = area,
                     .border = border,
                     .outerUv = Rect::FromCorners(pixels.min() / textureSize, pixels.max() / textureSize),
                     .innerUv = Rect::FromCorners(innerMin / textureSize, innerMax / textureSize)});
}

}  // namespace engine
