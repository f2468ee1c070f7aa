#pragma once

#include "engine/canvas/graphic.h"
#include "engine/canvas/pointer_events.h"

namespace playpen {

/// Turns what the canvas tells its object about fingers into events. It takes drags too, so they no longer
/// reach a scroll rectangle above it.
class EventTriggerListener : public engine::Component,
                             public engine::PressHandler,
                             public engine::HoverHandler,
                             public engine::DragHandler {
 public:
  using Pointer = engine::PointerEventData;
  using PointerEvent = engine::Delegate<void(engine::Ref<engine::GameObject>, const Pointer&)>;

  PointerEvent OnClick;
  engine::Action OnOrrinClick;  ///< Raised after `OnClick`.
  PointerEvent OnDown;
  PointerEvent OnUp;
  PointerEvent OnEnter;
  PointerEvent OnExit;
  PointerEvent OnInitializePotentialDragging;
  PointerEvent OnBeginDragging;
  PointerEvent OnDragging;
  PointerEvent OnEndDragging;

  /// The object's listener, added when it has none.
  static engine::Ref<EventTriggerListener> Get(const engine::Ref<engine::GameObject>& go);
  static void Remove(const engine::Ref<engine::GameObject>& go);
  static void Remove(const engine::Ref<engine::Graphic>& graphic) { Remove(graphic->gameObject()); }

  /// Replaces all subscribers of `OnDown` and `OnUp`.
  void SetCommonClick(PointerEvent onPointDown, PointerEvent onPointUp);

 private:
  void OnPointerClick(const Pointer& pointer) override;
  void OnPointerDown(const Pointer& pointer) override { OnDown(gameObject(), pointer); }
  void OnPointerUp(const Pointer& pointer) override { OnUp(gameObject(), pointer); }
  void OnPointerEnter(const Pointer& pointer) override { OnEnter(gameObject(), pointer); }
  void OnPointerExit(const Pointer& pointer) override { OnExit(gameObject(), pointer); }
  void OnInitializePotentialDrag(const Pointer& pointer) override {
    OnInitializePotentialDragging(gameObject(), pointer);
  }
  void OnBeginDrag(const Pointer& pointer) override { OnBeginDragging(gameObject(), pointer); }
  void OnDrag(const Pointer& pointer) override { OnDragging(gameObject(), pointer); }
  void OnEndDrag(const Pointer& pointer) override { OnEndDragging(gameObject(), pointer); }
};

namespace Extensions {

/// Makes the object a button that, with `doScale`, shrinks while it is pressed. It springs back after the
/// release, and `onClick` is called when that is over, 0.2 seconds later.
void OnUpClick(const engine::Ref<engine::GameObject>& go, EventTriggerListener::PointerEvent onClick,
               bool doScale = true);

}  // namespace Extensions
}  // namespace playpen
