#pragma once

#include <limits>

#include "engine/render/camera.h"

namespace engine {

/// What the touch camera knows of one finger. Callers may change it to redirect the rest of the touch.
/// Positions are screen pixels from the bottom left.
class WidgetTouch : public Object {
 public:
  explicit WidgetTouch(int fingerId) : id(fingerId) {}

  const int id;
  Vector2 position;
  Vector2 delta;       ///< Since the previous message.
  Vector2 totalDelta;  ///< Since the press.

  Ref<GameObject> current;  ///< Under the finger now.
  Ref<GameObject> last;     ///< Under the finger a frame ago.
  Ref<GameObject> pressed;  ///< Gets the release and the click.
  Ref<GameObject> dragged;  ///< Gets the drag messages.

  bool touchBegan = false;    ///< This is the frame of the press.
  bool pressStarted = false;  ///< The finger is down.
  bool dragStarted = false;
  bool mayClick = false;  ///< The finger has stayed near the press.

  /// Sends the rest of this touch to nobody.
  void DropFocus();
  /// Sends the rest of this touch to `object`, as if it had been pressed here. It is sent no press.
  void Redirect(const Ref<GameObject>& object);

  static void Describe(ClassBuilder<WidgetTouch>& type);
};

/// Delivers touches to the object of the topmost collider that its camera shows, as messages:
///
///     OnPress(true), [OnDragStart(), OnDrag(Vector2 pixels)..., OnDragEnd()], OnPress(false),
///     [OnClick(), [OnDoubleClick()]]
///
/// Among widgets, panel depth and then widget depth decide; otherwise distance. Touch cameras are asked from
/// the highest depth down, and the main camera after them. An object that has been switched off since its
/// press still gets the drag's end and the release.
class TouchCamera : public Component {
 public:
  static constexpr int kNoTouch = std::numeric_limits<int>::min();

  /// The UI camera: that of the topmost touch camera under a widget root, or else of the topmost of all.
  static Ref<Camera> mainCamera();

  /// The touch whose message is being handled; nothing at other times.
  static Ref<WidgetTouch> currentTouch();
  /// Its finger, or `kNoTouch`.
  static int currentTouchID();

  /// A finger's record, which is made when it is missing.
  static Ref<WidgetTouch> GetTouch(int fingerId);
  static Ref<WidgetTouch> FindTouch(int fingerId);
  /// Whether the finger is down and its release will still reach an object.
  static bool IsHolding(int fingerId);

  /// The object that a touch at this screen point would reach.
  static Ref<GameObject> Pick(Vector2 screenPoint);
  /// Asked whether another UI hides what a camera shows at a screen point, which then cannot be touched.
  static Delegate<bool(Vector2, Ref<Camera>)>& IsCovered();
  /// The camera through which `Pick` would reach an object, were no other UI asked.
  static Ref<Camera> PickingCamera(Vector2 screenPoint);

  static void Describe(ClassBuilder<TouchCamera>& type);

 private:
  void OnEnable() override;
  void OnDisable() override;
};

/// The world point at which the camera's ray through a screen point meets the xy plane of an object.
Vector3 ScreenPointOnPlane(const Camera& camera, Vector2 screenPoint, const Transform& plane);

/// Makes a touch the current one for as long as it lives: for handing a finger over outside a message.
class CurrentTouchScope {
 public:
  explicit CurrentTouchScope(const Ref<WidgetTouch>& touch);
  ~CurrentTouchScope();
  CurrentTouchScope(const CurrentTouchScope&) = delete;
  CurrentTouchScope& operator=(const CurrentTouchScope&) = delete;

 private:
  Ref<WidgetTouch> m_previous;
};

}  // namespace engine
