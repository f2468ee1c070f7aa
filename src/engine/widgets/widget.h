#pragma once

#include <array>

#include "engine/render/geometry.h"
#include "engine/scene/component.h"

namespace engine {

class BoxCollider;
class DrawList;
class Texture;
class WidgetPanel;

/// The corners of a rectangle in the world: bottom left, top left, top right, bottom right.
using Corners = std::array<Vector3, 4>;
Corners WorldCorners(const Rect& area, const Transform& space);

/// A rectangle of the widget UI, drawn by the nearest panel above it. A plain widget draws nothing: it gives
/// a size to a collider or a layout, and an alpha to the widgets below it.
class Widget : public Component {
 public:
  /// In UI units, never below 0.
  int width() const { return m_width; }
  int height() const { return m_height; }
  Vector2 localSize() const { return {m_width, m_height}; }
  void SetWidth(int width) { SetDimensions(width, m_height); }
  void SetHeight(int height) { SetDimensions(m_width, height); }
  void SetDimensions(int width, int height);
  /// Cuts off the fractions.
  void SetSize(Vector2 size);

  /// Where the object's origin lies in the rectangle, from (0, 0) at the bottom left to (1, 1).
  Vector2 pivot() const { return m_pivot; }
  void SetPivot(Vector2 pivot);
  Rect localRect() const;
  Corners worldCorners() const { return WorldCorners(localRect(), *transform()); }

  /// Within a panel, a higher depth is drawn later and touched first.
  int depth() const { return m_depth; }
  void SetDepth(int depth);
  /// Adds to the depth, stopping at the ends of its range.
  void ShiftDepth(int offset);

  Color color() const { return m_color; }
  void SetColor(Color color) { m_color = color; }
  float alpha() const { return m_color.a; }
  void SetAlpha(float alpha) { m_color.a = alpha; }
  /// Multiplied by that of the widgets and panels above it.
  float finalAlpha() const;

  /// The texture that it draws from; for a sprite, the atlas's.
  virtual Ref<Texture> mainTexture() const;

  /// Gives it the size of what it shows, at scale 1 and on whole units.
  void MakePixelPerfect();

  /// Whether the object's box collider follows the widget's size.
  bool autoResizeCollider() const { return m_autoResizeCollider; }
  void SetAutoResizeCollider(bool follow) { m_autoResizeCollider = follow; }
  /// Fits the object's 3D or 2D box collider now.
  void ResizeCollider() const;

  /// The panel that draws it, if any.
  Ref<WidgetPanel> panel() const;
  /// Moves it to a panel, in front of that panel's widgets of its depth. It stays there until it or an
  /// ancestor gets a new parent. Nothing stands for the nearest panel above it.
  void SetPanel(const Ref<WidgetPanel>& panel);

  /// How often its mesh has been built. Moving, tinting and fading build none.
  int meshBuilds() const { return m_meshBuilds; }

  static void Describe(ClassBuilder<Widget>& type);

 protected:
  /// The size for `MakePixelPerfect`; nothing keeps the present one.
  virtual std::optional<Vector2> NativeSize() const { return std::nullopt; }
  /// Fills the empty `mesh` in white and answers its texture, or nothing to draw nothing.
  virtual Ref<Texture> BuildMesh(Geometry& mesh, float pixelsPerUnit);
  /// Whether the mesh is made for one screen resolution.
  virtual bool IsText() const { return false; }
  void MarkChanged() { m_meshIsStale = true; }

  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;

 private:
  friend class WidgetPanel;

  void OnShapeChanged();
  void JoinPanel();
  void LeavePanel();
  void Draw(DrawList& list, float pixelsPerUnit);

  int m_width = 100;
  int m_height = 100;
  Vector2 m_pivot{0.5f, 0.5f};
  int m_depth = 0;
  Color m_color = kWhite;
  bool m_autoResizeCollider = false;

  WeakRef<WidgetPanel> m_chosenPanel;
  WeakRef<WidgetPanel> m_joinedPanel;

  Geometry m_mesh;
  Ref<Object> m_meshTexture;
  float m_meshPixelsPerUnit = 0;
  bool m_meshIsStale = true;
  int m_meshBuilds = 0;
};

/// A widget on a new child at the origin of `parent`, in front of the other widgets of its panel.
Ref<Widget> AddChildWidget(const Ref<GameObject>& parent, const Class& type);

template <class T>
Ref<T> AddChildWidget(const Ref<GameObject>& parent) {
  return AddChildWidget(parent, ClassOf<T>()).template As<T>();
}

/// Makes the object touchable: fits its box collider, adding a flat 3D one if it has neither kind, to its
/// widget from now on, or without a widget to those below it. Answers the 3D collider if there is one.
Ref<BoxCollider> AddWidgetCollider(const Ref<GameObject>& object);

}  // namespace engine
