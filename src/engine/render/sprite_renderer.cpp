/*
 * Draws a sprite as one draw item, with the sprite's own mesh or, when a size is set, with a
 * nine-slice mesh that is rebuilt in `m_sliced` at each draw. `Area` is the unflipped rectangle
 * around the pivot; bounds and drawing each apply the flip themselves.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/class.h"

namespace engine {

Rect SpriteRenderer::Area() const {
  const Bounds own = m_sprite->bounds();
  // A sprite of 2 by 1 units with size (4, 1) is stretched by (2, 1), so the pivot keeps its share
  // of the width.
  const Vector2 stretch = m_size ? SafeDivide({*m_size, 0}, own.size) : Vector3(1);
  return Rect::FromCorners(Vector2(own.min()) * stretch, Vector2(own.max()) * stretch);
}

Bounds SpriteRenderer::localBounds() const {
  if (!m_sprite) return {};
  const Rect area = Area();
  // Flipping mirrors the centre about the pivot and leaves the size alone.
  return {{area.center() * Flip(), 0}, {area.size(), 0}};
}

void SpriteRenderer::DrawVisible(DrawList& list) {
  const Sprite* sprite = m_sprite.get();
  if (!sprite || !sprite->texture()) return;
  if (m_size) {
    m_sliced.Clear();
    m_sliced.AddNineSlice(sprite->Slice(Area(), sprite->pixelsPerUnit()));
  }
  DrawItem item{.geometry = m_size ? &m_sliced : &sprite->geometry(),
                .transform = transform()->localToWorldMatrix(),
                .texture = sprite->texture().get(),
                .tint = ToColor32(m_color)};
  // Negating a column of the matrix mirrors the mesh about the pivot before the object's own
  // transform applies.
  item.transform[0] *= Flip().x;
  item.transform[1] *= Flip().y;
  Submit(list, item);
}

void SpriteRenderer::Describe(ClassBuilder<SpriteRenderer>& type) {
  type.Field("sprite", &SpriteRenderer::m_sprite)
      .Field("color", &SpriteRenderer::m_color)
      .Field("flipX", &SpriteRenderer::m_flipX)
      .Field("flipY", &SpriteRenderer::m_flipY)
      .Field("size", &SpriteRenderer::m_size);
}

}  // namespace engine
