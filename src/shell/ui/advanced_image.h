#pragma once

#include "engine/canvas/image.h"
#include "engine/physics/collider_2d.h"

namespace playpen {

/// An image that can mirror its sprite, draw it as a hollow frame or as the sprite's own polygon, and be
/// touched in a shape other than its rectangle.
class AdvancedImage : public engine::Image {
 public:
  /// Where it is touched: in the sprite's polygon, else in the collider, else in the rectangle.
  bool useSpriteHitArea = false;
  engine::Ref<engine::Collider2D> hitArea;
  /// Grows that shape about the object's position.
  engine::Vector2 hitScale{1, 1};

  bool visible() const { return !culled(); }
  void SetVisible(bool visible) { SetCulled(!visible); }
  /// Without a mesh it shows nothing but still catches touches.
  bool enabledPopulateMesh() const { return m_EnabledPopulateMesh; }
  void SetEnabledPopulateMesh(bool on) { SetIfChanged(m_EnabledPopulateMesh, on); }
  /// Whether a simple image is the sprite's polygon.
  bool IsUseSpriteMesh() const { return m_IsUseSpriteMesh; }
  void SetIsUseSpriteMesh(bool on) { SetIfChanged(m_IsUseSpriteMesh, on); }

  /// The sprite is the left half of the picture; of a sliced one, its left border serves both sides.
  bool horizontalMirror() const { return m_HorizontalMirror; }
  void SetHorizontalMirror(bool on) { SetIfChanged(m_HorizontalMirror, on); }
  /// The same for the top.
  bool verticalMirror() const { return m_VerticalMirror; }
  void SetVerticalMirror(bool on) { SetIfChanged(m_VerticalMirror, on); }

  /// What a simple image keeps without `fillCenter`: parts of its size at the left, bottom, right and top.
  engine::Vector4 fillBorders() const { return m_FillBorders; }
  void SetFillBorders(engine::Vector4 borders) { SetIfChanged(m_FillBorders, borders); }

  bool HitTest(engine::Vector2 screenPoint, const engine::Ref<engine::Camera>& camera) const override;

  static void Describe(engine::ClassBuilder<AdvancedImage>& type);

 private:
  void OnPopulateMesh(engine::Geometry& mesh) override;
  void AddSimple(engine::Geometry& mesh) const;
  void AddFrame(engine::Geometry& mesh) const;
  void AddSliced(engine::Geometry& mesh) const;
  engine::Geometry SpritePolygon() const;

  bool m_EnabledPopulateMesh = true;
  bool m_IsUseSpriteMesh = false;
  bool m_HorizontalMirror = false;
  bool m_VerticalMirror = false;
  engine::Vector4 m_FillBorders;
};

}  // namespace playpen
