#pragma once

#include "engine/scene/component.h"

namespace playpen {

/// Scrolls the items of its child "lsv__Grid" within a container. A finger moves a pull point, and the grid
/// follows that point like a damped spring.
class KXScrollview : public engine::Component {
 public:
  using EventScrolling = engine::Delegate<void(engine::Ref<KXScrollview>, engine::Vector2)>;

  EventScrolling OnScrolling;           ///< Every frame, with the grid's step in it.
  engine::Vector2 ContainerSize{1, 1};  ///< In its own space, around its origin.
  float Spring = 10;                    ///< The pull's rate for each second, while it is held.
  float AutoSpring = 3;                 ///< And while it is not.
  float Inertia = 1;                    ///< How many times the last step is added at the release.
  engine::Vector2 DragScale{1, 1};      ///< 0 locks an axis.

  /// Finds and measures the grid again, after the items have changed.
  void Refresh();

  /// Both act on the current touch.
  void Press(bool pressed);
  void Drag();
  void RemoveEventFocus();

  /// Pull the content's left, and its right, edge to the container's.
  void MoveToTop();
  void MoveToBottom();

  engine::Vector3 L2W(engine::Vector3 p) const { return transform()->TransformPoint(p); }
  /// Where the main camera's ray through a screen point meets its plane, in its own space.
  engine::Vector2 CalcHitLocalPosition(engine::Vector2 screenPos) const;

  /// Where the content's centre is heading, in its own space.
  engine::Vector2 pullPoint() const { return mPullPoint; }

  static void Describe(engine::ClassBuilder<KXScrollview>& type);

 private:
  void Awake() override { Refresh(); }
  void Update() override;
  void FixedGrid();
  void ResetSubGridSize();
  void LetGo();
  void RestrictPullPoint();
  engine::Vector2 ContentCenter() const;

  engine::Ref<engine::GameObject> mSubGrid;
  engine::Vector2 mSubGridSize;    ///< The span of the items' positions.
  engine::Vector2 mSubGridOffset;  ///< Their centre in the grid.
  engine::Vector2 mPullPoint;
  std::optional<int> mTouchId;
  engine::Vector2 mLastPos;
  engine::Vector2 mLastMoveDir;
  bool mIsAutoScroll = true;
};

/// Passes the touches on an item to the `KXScrollview` above it.
class KXScrollviewDragItem : public engine::Component {
 public:
  engine::Ref<KXScrollview> ScrollView;

  static void Describe(engine::ClassBuilder<KXScrollviewDragItem>& type);

 private:
  void Start() override;
  void OnPress(bool pressed);
  void OnDrag();
};

}  // namespace playpen
