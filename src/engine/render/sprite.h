#pragma once

#include <optional>

#include "engine/render/geometry.h"
#include "engine/render/texture.h"

namespace engine {

inline constexpr float kDefaultPixelsPerUnit = 100;

/// A rectangle of a texture, with the pivot, scale, borders and mesh that it is drawn with.
class Sprite : public Object {
 public:
  /// `rect` (all of the texture when absent) and `border` (left, bottom, right, top) are in pixels, `pivot`
  /// in fractions of the rectangle. Throws without a texture or a positive `pixelsPerUnit`.
  Sprite(Ref<Texture2D> texture, std::optional<Rect> rect = {}, Vector2 pivot = {0.5f, 0.5f},
         float pixelsPerUnit = kDefaultPixelsPerUnit, Vector4 border = {});

  /// Empty once the texture has been destroyed; the sprite then draws nothing.
  const Ref<Texture2D>& texture() const { return m_texture; }
  const Rect& rect() const { return m_rect; }
  /// In pixels from the rectangle's lower-left corner.
  Vector2 pivot() const { return m_pivot; }
  float pixelsPerUnit() const { return m_pixelsPerUnit; }
  Vector4 border() const { return m_border; }
  bool hasBorder() const { return m_border != Vector4(); }
  /// Of the rectangle, in units around the pivot.
  Bounds bounds() const;

  const Rect& outerUv() const { return m_outerUv; }
  /// Inside the borders.
  const Rect& innerUv() const { return m_innerUv; }

  /// Its mesh in units around the pivot: one quad unless it was given another.
  const Geometry& geometry() const { return m_geometry; }
  /// `vertices` are in pixels from the rectangle's lower-left corner. Throws for a bad index.
  void OverrideGeometry(const std::vector<Vector2>& vertices, const std::vector<int>& triangles);

  /// The sprite stretched over `area`, with borders of `pixelsPerUnit` pixels a unit.
  NineSlice Slice(const Rect& area, float pixelsPerUnit) const;

  static void Describe(ClassBuilder<Sprite>& type);

 private:
  Ref<Texture2D> m_texture;
  Rect m_rect;
  Vector2 m_pivot;
  float m_pixelsPerUnit;
  Vector4 m_border;
  Rect m_outerUv;
  Rect m_innerUv;
  Geometry m_geometry;
};

}  // namespace engine
