#pragma once

#include "engine/render/camera.h"

// A component takes part in touches by deriving from these handlers. An event goes to the topmost graphic's
// object, or else to its nearest ancestor that has an enabled handler of that kind, and there to every such
// handler. Each call is a boundary.

namespace engine {

class Graphic;

/// One finger, in screen pixels from the bottom left.
struct PointerEventData {
  int pointerId = 0;
  Vector2 position;
  Vector2 delta;  ///< Since the last frame.
  Vector2 pressPosition;
  bool dragging = false;
  Ref<Camera> pressEventCamera;  ///< Of the canvas that was pressed; none for an overlay.
  Ref<GameObject> pointerEnter;  ///< The object of the graphic that it is on now.

  static void Describe(ClassBuilder<PointerEventData>& type);
};

class PressHandler {
 public:
  virtual void OnPointerDown(const PointerEventData&) {}
  /// When the finger lifts, wherever it is, or when its drag begins on another object.
  virtual void OnPointerUp(const PointerEventData&) {}
  /// After `OnPointerUp`, when the finger lifted on the same object.
  virtual void OnPointerClick(const PointerEventData&) {}

 protected:
  ~PressHandler() = default;
};

/// Unlike the others, these reach every ancestor of the graphic too.
class HoverHandler {
 public:
  virtual void OnPointerEnter(const PointerEventData&) {}
  virtual void OnPointerExit(const PointerEventData&) {}

 protected:
  ~HoverHandler() = default;
};

class DragHandler {
 public:
  /// At the press.
  virtual void OnInitializePotentialDrag(const PointerEventData&) {}
  /// Once the finger has moved `kDragThreshold` pixels from the press.
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}

 protected:
  ~DragHandler() = default;
};

/// An object is selected by a press, until a press elsewhere.
class SelectHandler {
 public:
  virtual void OnSelect() {}
  virtual void OnDeselect() {}

 protected:
  ~SelectHandler() = default;
};

inline constexpr float kDragThreshold = 10;

namespace EventSystem {

/// The topmost graphic that takes touches at a screen point. A canvas that another UI draws over there gives
/// the touch up to it.
Ref<Graphic> Raycast(Vector2 screenPoint);

/// Whether such a graphic is drawn over what `camera` shows there on the default sorting layer.
bool Covers(Vector2 screenPoint, const Ref<Camera>& camera);

/// Asked for the camera through which another UI would take a touch at a screen point, or nothing. A canvas
/// that draws with an earlier camera than that lies below it.
Delegate<Ref<Camera>(Vector2)>& OtherUI();

Ref<GameObject> selected();
void SetSelected(const Ref<GameObject>& object);

void Describe(StaticBuilder& type);

}  // namespace EventSystem
}  // namespace engine
