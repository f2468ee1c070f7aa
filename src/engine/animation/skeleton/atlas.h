#pragma once

#include "engine/render/material.h"

namespace engine {

/// A picture on a page of a skeleton's atlas. The page is the main texture of `material`.
class SkeletonRegion : public Object {
 public:
  Ref<Material> material;
  /// The corners of the rectangle that it takes on the page.
  Vector2 topLeftUv{0, 1};
  Vector2 bottomRightUv{1, 0};
  /// Whether it lies there turned a quarter anticlockwise.
  bool rotated = false;

  // In pixels of the upright picture.
  Vector2 size;          ///< Of what is stored.
  Vector2 originalSize;  ///< Before trimming; 0 stands for `size`.
  Vector2 offset;        ///< What trimming took off the left and the bottom.

  /// A page of its own: all of the material's main texture.
  static Ref<SkeletonRegion> Covering(const Ref<Material>& material);

  /// The stored part, in fractions of the untrimmed picture.
  Rect KeptPart() const;

  /// Where a point of the stored picture, from (0, 0) at its bottom left to (1, 1), lies on the page.
  Vector2 ToPage(Vector2 point) const;

  static void Describe(ClassBuilder<SkeletonRegion>& type);
};

struct SkeletonAtlas {
  std::vector<Ref<Material>> materials;  ///< One for each page.
  std::map<std::string, Ref<SkeletonRegion>, std::less<>> regions;
};

}  // namespace engine
