/*
 * Converts between the untrimmed picture, its stored part and the atlas page.
 */
#include "engine/animation/skeleton/atlas.h"

#include "engine/core/class.h"

namespace engine {

// Needs a material with a main texture. The default corners and zero offset already mean the whole
// page, untrimmed.
Ref<SkeletonRegion> SkeletonRegion::Covering(const Ref<Material>& material) {
  const Ref<Texture> texture = material->mainTexture();
  const auto region = New<SkeletonRegion>();
  region->SetName(texture->name());
  region->material = material;
  region->size = texture->size();
  region->originalSize = region->size;
  return region;
}

Rect SkeletonRegion::KeptPart() const {
  if (!(originalSize.x > 0 && originalSize.y > 0)) return {0, 0, 1, 1};
  // An original of 100 by 50, stored as 60 by 40 with offset (20, 5), keeps (0.2, 0.1) to (0.8,
  // 0.9).
  return Rect::FromCorners(offset / originalSize, (offset + size) / originalSize);
}

Vector2 SkeletonRegion::ToPage(Vector2 point) const {
  // Flips to count from the top. When rotated, the picture's bottom left (0, 0) becomes (1, 1),
  // the page rectangle's bottom right.
  const Vector2 fromTopLeft = rotated ? Vector2(1 - point.y, 1 - point.x) : Vector2(point.x, 1 - point.y);
  return topLeftUv + (bottomRightUv - topLeftUv) * fromTopLeft;
}

void SkeletonRegion::Describe(ClassBuilder<SkeletonRegion>& type) {
  type.Property("material", &SkeletonRegion::material).Property("size", &SkeletonRegion::size);
}

}  // namespace engine
