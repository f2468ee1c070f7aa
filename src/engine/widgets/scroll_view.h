#pragma once

#include "engine/widgets/widget_panel.h"

namespace engine {

enum class ScrollMovement { Horizontal = 0, Vertical = 1, Unrestricted = 2 };

/// Where a scroll view stands, from 0 (its content's left or top end) to 1. With a collider on its object it
/// can be dragged.
class WidgetScrollBar : public Component {
 public:
  Action onChange;
  Ref<Widget> track;  ///< Both optional: the thumb is moved along the track's longer side.
  Ref<Widget> thumb;

  float value() const { return m_value; }
  /// Clamps the value, and tells `onChange` if it is a new one.
  void SetValue(float value);
  /// The same without telling.
  void ShowValue(float value);

  static void Describe(ClassBuilder<WidgetScrollBar>& type);

 private:
  void Start() override { ShowValue(m_value); }
  void OnPress(bool pressed);
  void FollowTouch();
  /// Where the thumb's centre is at 0 and at 1, in the track's space.
  std::pair<Vector2, Vector2> ThumbTravel() const;

  float m_value = 0;
};

/// Scrolls the panel on its object by moving it under its clip region, with momentum and a spring back at the
/// content's ends. Touches reach it through `DragScrollView`s.
class WidgetScrollView : public Component {
 public:
  ScrollMovement movement = ScrollMovement::Horizontal;

  Action onDragStarted;
  Action onDragFinished;
  /// It has come to rest after a drag or a spring.
  Action onStoppedMoving;

  /// The panel on its object, which is added when there is none.
  Ref<WidgetPanel> panel() const { return gameObject()->GetOrAddComponent<WidgetPanel>(); }
  /// Of the content, in the view's own space.
  Bounds bounds() const { return panel()->CalculateContentBounds(); }
  bool canMoveHorizontally() const { return movement != ScrollMovement::Vertical; }
  bool canMoveVertically() const { return movement != ScrollMovement::Horizontal; }
  bool isDragging() const { return m_dragging; }

  /// Follows and steers the view: along y when it is vertical, else along x.
  const Ref<WidgetScrollBar>& scrollBar() const { return m_scrollBar; }
  void SetScrollBar(Ref<WidgetScrollBar> bar);
  /// Makes the bar show where the view stands, after the content or the clip region has changed.
  void UpdateScrollBar();

  /// Stops, and shows the content's top left end.
  void ResetPosition() { SetScrollAmount({0, 0}); }
  /// Stops, and shows the place that these bar values stand for, on the axes along which it can move.
  void SetScrollAmount(Vector2 amount);
  /// In its parent's space.
  void MoveRelative(Vector3 offset);
  /// Closes a gap between content and clip region, at once or with a spring. False when there was none.
  bool RestrictWithinBounds(bool instant);
  /// Ends momentum and any spring.
  void Stop();

  /// The current touch takes hold of the view; or whichever holds it lets go.
  void Press(bool pressed);
  /// A step of the current touch, which counts if it holds the view.
  void Drag();
  bool IsHeldBy(int fingerId) const { return m_finger == fingerId; }

  static void Describe(ClassBuilder<WidgetScrollView>& type);

 private:
  friend class SpringPanel;

  void Awake() override;
  void Start() override { UpdateScrollBar(); }
  void LateUpdate() override;
  void OnDisable() override;

  void LetGo();
  void Coast(float seconds);
  void OnScrollBarChanged();
  Vector2 Axes() const { return {canMoveHorizontally(), canMoveVertically()}; }
  /// The clip region's centre when it shows the content's top left end, and its bottom right end.
  std::pair<Vector2, Vector2> Travel() const;
  /// The move, in its parent's space, that closes the gap between content and clip region.
  Vector2 Correction() const;
  Vector2 InParentSpace(Vector2 offset) const;
  /// The current touch in its parent's space.
  Vector2 FingerPoint() const;

  Ref<WidgetScrollBar> m_scrollBar;
  std::optional<int> m_finger;
  Vector2 m_fingerPoint;
  Vector2 m_movedInFrame;
  Vector2 m_velocity;
  bool m_dragging = false;
  bool m_coasting = false;
  bool m_stopIsDue = false;
};

/// Passes the touches on its object's collider to a scroll view.
class DragScrollView : public Component {
 public:
  /// The one that was set, or else the nearest above it.
  Ref<WidgetScrollView> scrollView() const;
  void SetScrollView(Ref<WidgetScrollView> view) { m_scrollView = std::move(view); }

  static void Describe(ClassBuilder<DragScrollView>& type);

 private:
  void OnPress(bool pressed);
  void OnDrag();

  Ref<WidgetScrollView> m_scrollView;
};

/// Glides its object to a local position, on unscaled time, and then disables itself. A panel's clip region
/// stays where it is.
class SpringPanel : public Component {
 public:
  Vector3 target;
  float strength = 10;  ///< The way left shrinks by the factor e in 1 / `strength` seconds.
  Action onFinished;

  /// Starts the object's spring afresh, adding one when it has none.
  static Ref<SpringPanel> Begin(const Ref<GameObject>& object, Vector3 target, float strength);

  static void Describe(ClassBuilder<SpringPanel>& type);

 private:
  void Update() override;
};

}  // namespace engine
