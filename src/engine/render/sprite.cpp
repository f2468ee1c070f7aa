/*
 * Builds a sprite from a rectangle of a texture. The constructor works out the pivot in pixels,
 * both UV rectangles and a mesh of one quad, and the other methods read these stored results.
 * Pixels become units by subtracting the pivot and dividing by the pixels per unit.
 * `OverrideGeometry` replaces the mesh alone, so bounds and nine-slices keep following the
 * rectangle.
 */
#include "engine/render/sprite.h"

#include "engine/core/class.h"
#include "engine/render/mesh.h"

namespace engine {

Sprite::Sprite(Ref<Texture2D> texture, std::optional<Rect> rect, Vector2 pivot, float pixelsPerUnit,
               Vector4 border)
    : m_texture(std::move(texture)), m_pixelsPerUnit(pixelsPerUnit), m_border(border) {
  if (!m_texture) throw Error("A sprite needs a texture");
  // Written as a negation so that NaN is refused too.
  if (!(pixelsPerUnit > 0)) throw Error("A sprite needs more than 0 pixels per unit");
  const Vector2 textureSize = m_texture->size();
  m_rect = rect.value_or(Rect::FromCorners({}, textureSize));
  m_pivot = pivot * m_rect.size();
  m_outerUv = Rect::FromCorners(m_rect.min() / textureSize, m_rect.max() / textureSize);
  // With a texture 100 pixels wide, used whole, borders of 10 pixels left and right give inner UVs
  // from 0.1 to 0.9.
  m_innerUv = Rect::FromCorners((m_rect.min() + Vector2(border.x, border.y)) / textureSize,
                                (m_rect.max() - Vector2(border.z, border.w)) / textureSize);
  // `bounds()` reads `m_rect` and `m_pivot`, so both must be set by now.
  m_geometry.AddQuad(Rect::FromCorners(bounds().min(), bounds().max()), m_outerUv);
  SetName(m_texture->name());
}

// A rectangle of 200 by 100 pixels with a centred pivot, at 100 pixels per unit, reaches from (-1,
// -0.5) to (1, 0.5).
Bounds Sprite::bounds() const {
  return Bounds::FromCorners({-m_pivot / m_pixelsPerUnit, 0},
                             {(m_rect.size() - m_pivot) / m_pixelsPerUnit, 0});
}

void Sprite::OverrideGeometry(const std::vector<Vector2>& vertices, const std::vector<int>& triangles) {
  // Checked before the old mesh is cleared, so that a bad index leaves the sprite as it was.
  CheckTriangles(triangles, vertices.size());
  const Vector2 textureSize = m_texture->size();
  m_geometry.Clear();
  for (Vector2 pixel : vertices) {
    m_geometry.AddVertex({{(pixel - m_pivot) / m_pixelsPerUnit, 0}, (m_rect.min() + pixel) / textureSize});
  }
  m_geometry.indices.assign(triangles.begin(), triangles.end());
}

NineSlice Sprite::Slice(const Rect& area, float pixelsPerUnit) const {
  return {.area = area, .border = m_border / pixelsPerUnit, .outerUv = m_outerUv, .innerUv = m_innerUv};
}

void Sprite::Describe(ClassBuilder<Sprite>& type) {
  type.Static("Create",
              [](Ref<Texture2D> texture, std::optional<Rect> rect, Vector2 pivot, float pixelsPerUnit,
                 Vector4 border) { return New<Sprite>(texture, rect, pivot, pixelsPerUnit, border); })
      .Defaults({std::optional<Rect>(), Vector2(0.5f), kDefaultPixelsPerUnit, Vector4()})
      .Property("texture", &Sprite::texture)
      .Property("rect", &Sprite::rect)
      .Property("pivot", &Sprite::pivot)
      .Property("pixelsPerUnit", &Sprite::pixelsPerUnit)
      .Property("border", &Sprite::border)
      .Property("bounds", &Sprite::bounds)
      .Method("OverrideGeometry", &Sprite::OverrideGeometry);
}

}  // namespace engine
