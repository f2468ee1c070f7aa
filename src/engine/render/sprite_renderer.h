#pragma once

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

/// Draws a sprite with its pivot at the object.
class SpriteRenderer : public Renderer {
 public:
  const Ref<Sprite>& sprite() const { return m_sprite; }
  void SetSprite(Ref<Sprite> sprite) { m_sprite = std::move(sprite); }
  const Color& color() const { return m_color; }
  void SetColor(const Color& color) { m_color = color; }
  bool flipX() const { return m_flipX; }
  void SetFlipX(bool flip) { m_flipX = flip; }
  bool flipY() const { return m_flipY; }
  void SetFlipY(bool flip) { m_flipY = flip; }
  /// When set, the sprite is stretched to this size in units, keeping its borders.
  std::optional<Vector2> size() const { return m_size; }
  void SetSize(std::optional<Vector2> size) { m_size = size; }

  Bounds localBounds() const override;

  static void Describe(ClassBuilder<SpriteRenderer>& type);

 private:
  void DrawVisible(DrawList& list) override;
  /// Before flipping.
  Rect Area() const;
  Vector2 Flip() const { return {m_flipX ? -1 : 1, m_flipY ? -1 : 1}; }

  Ref<Sprite> m_sprite;
  Color m_color = kWhite;
  bool m_flipX = false;
  bool m_flipY = false;
  std::optional<Vector2> m_size;
  Geometry m_sliced;
};

}  // namespace engine
