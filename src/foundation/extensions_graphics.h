#pragma once

#include "engine/render/texture.h"
#include "foundation/vocabulary.h"

namespace engine {
class Camera;
class CanvasSkeleton;
class RectTransform;
}  // namespace engine

/// The shared operations on pictures and on the canvas UI.
namespace playpen::Extensions {

/// A new texture with the pixels of `rect`; beyond the atlas's edge, its last column or row repeats.
/// Nothing for an empty rectangle. The caller applies the pixels.
Ref<engine::Texture2D> CreateTextureFromAtlas(const Ref<engine::Texture2D>& texture, const Rect& rect,
                                              int fullWidth, int fullHeight);

/// The texture's shape, turned a quarter with `isRotate`, fitted into a box, scaled and centred.
/// A side of the box that is not positive sets no limit.
Rect BestFit(const Ref<engine::Texture>& texture, float width, float height, float scale, bool isRotate);

/// With nothing in the place of each object that is no 2D texture.
std::vector<Ref<engine::Texture2D>> ToTextureArray(const std::vector<Ref<Object>>& objects);

/// Whether the camera sees one, or all, of the rectangle's corners on the screen.
bool IsVisibleFrom(const Ref<engine::RectTransform>& rectangle, const Ref<engine::Camera>& camera);
bool IsFullyVisibleFrom(const Ref<engine::RectTransform>& rectangle, const Ref<engine::Camera>& camera);

/// Shows another skin at once. Throws for an unknown name.
void ChangeSkin(const Ref<engine::CanvasSkeleton>& graphic, std::string_view skinName);

}  // namespace playpen::Extensions
