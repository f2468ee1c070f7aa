#pragma once

#include <array>
#include <optional>

#include "engine/scene/component.h"

namespace engine {

class Camera;

/// Names for the usual pairs of anchors. `Stretch` follows all four edges of the parent; `StretchTop` and the
/// like run along one edge, `StretchWidth` and `StretchHeight` through the middle.
enum class RectAnchor {
  Custom,
  Center,
  Left,
  Right,
  Top,
  Bottom,
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight,
  Stretch,
  StretchWidth,
  StretchHeight,
  StretchLeft,
  StretchRight,
  StretchTop,
  StretchBottom,
};

/// A transform with a rectangle that is placed relative to its parent's. Every change takes effect at once,
/// on its descendants too.
class RectTransform : public Transform {
 public:
  /// The object's rect transform, which replaces a plain transform when need be.
  static Ref<RectTransform> Of(const Ref<GameObject>& object);

  /// In its own space, whose origin is the pivot.
  const Rect& rect() const { return m_rect; }

  /// Fractions of the parent's rectangle.
  Vector2 anchorMin() const { return m_anchorMin; }
  void SetAnchorMin(Vector2 anchor) { Change(m_anchorMin, anchor); }
  Vector2 anchorMax() const { return m_anchorMax; }
  void SetAnchorMax(Vector2 anchor) { Change(m_anchorMax, anchor); }
  RectAnchor anchor() const;
  /// Sets both anchors. Unless a `sizeDelta` has been given, a stretched axis gets 0.
  void SetAnchor(RectAnchor anchor);

  /// Fractions of its own rectangle.
  Vector2 pivot() const { return m_pivot; }
  void SetPivot(Vector2 pivot) { Change(m_pivot, pivot); }
  /// From the anchors to the pivot.
  Vector2 anchoredPosition() const { return m_anchoredPosition; }
  void SetAnchoredPosition(Vector2 position) { Change(m_anchoredPosition, position); }
  /// How much larger it is than the box between the anchors: its size, where they coincide.
  Vector2 sizeDelta() const { return m_sizeDelta; }
  void SetSizeDelta(Vector2 delta);
  /// Makes the rectangle that large, whatever the anchors.
  void SetSize(Vector2 size) { SetSizeDelta(size - AnchorBox().size()); }

  /// From the lower-left anchor to the lower-left corner, and the same at the upper right.
  Vector2 offsetMin() const { return m_anchoredPosition - m_sizeDelta * m_pivot; }
  void SetOffsetMin(Vector2 offset) { SetOffsets(offset, offsetMax()); }
  Vector2 offsetMax() const { return offsetMin() + m_sizeDelta; }
  void SetOffsetMax(Vector2 offset) { SetOffsets(offsetMin(), offset); }

  /// From the lower left, clockwise.
  std::array<Vector3, 4> GetWorldCorners() const;

  /// The point of its plane that is seen at a screen point, through `camera` or else on an overlay canvas.
  /// Nothing when the plane is seen edge on or scaled to nothing.
  std::optional<Vector2> ScreenPointToLocalPoint(Vector2 screenPoint, const Ref<Camera>& camera) const;
  bool ContainsScreenPoint(Vector2 screenPoint, const Ref<Camera>& camera) const;
  /// Where its centre is on the screen, through the camera of its canvas.
  Vector2 ScreenCenter() const;

  static void Describe(ClassBuilder<RectTransform>& type);

 private:
  void OnLocalPositionSet() override;
  void OnAttached() override;

  void Change(Vector2& value, Vector2 to);
  void SetOffsets(Vector2 min, Vector2 max);
  /// In the parent's space.
  Rect AnchorBox() const;
  Vector2 AnchorPoint() const;
  void Place();
  void Resize();

  Vector2 m_anchorMin{0.5f};
  Vector2 m_anchorMax{0.5f};
  Vector2 m_pivot{0.5f};
  Vector2 m_anchoredPosition;
  Vector2 m_sizeDelta{100};
  Rect m_rect;
  bool m_sizeWasGiven = false;
  bool m_wasAttached = false;
};

void RegisterRectAnchor();

}  // namespace engine
