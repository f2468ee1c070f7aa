#pragma once

#include "engine/scene/component.h"

namespace playpen {

/// Turns the touch messages on its object's collider into events, with the positions ready to read. It does
/// not tell fingers apart.
class NEXOEventDelegate : public engine::Component {
 public:
  using EventParams = engine::Delegate<void(engine::Ref<NEXOEventDelegate>)>;

  EventParams OnTouchBegin;
  EventParams OnTouchEnd;
  EventParams OnMoving;
  EventParams OnSingleClick;
  EventParams OnDoubleTouch;

  engine::Vector2 PixelTouchBeginPos;
  engine::Vector2 PixelLastTouchPos;
  engine::Vector2 PixelOffsetPos;       ///< Since the previous message.
  engine::Vector2 PixelTotalOffsetPos;  ///< Since the press.

  /// The same in UI units.
  engine::Vector2 NexoTouchBeginPos() const;
  engine::Vector2 NexoLastTouchPos() const;
  engine::Vector2 NexoOffsetPos() const;
  engine::Vector2 NexoTotalOffsetPos() const;

  /// Sends the rest of the current touch to nobody.
  void RemoveEventFocus();

  static void Describe(engine::ClassBuilder<NEXOEventDelegate>& type);

 private:
  void OnPress(bool pressed);
  void OnDrag();
  void OnClick() { OnSingleClick(this); }
  void OnDoubleClick() { OnDoubleTouch(this); }
  void FollowTouch();
};

}  // namespace playpen
