/*
 * Keeps the pixel positions of a touch up to date and raises an event for each touch message. A
 * press sets the starting point, and drags and the release measure from it, so the positions are
 * stored before the event goes out and subscribers can read them from the sender. The UI-unit
 * getters convert on each call and store nothing.
 */
#include "toolkit/scene/widgets/nexo_event_delegate.h"

#include "engine/widgets/touch_camera.h"
#include "toolkit/scene/widgets/nexo_tools.h"

namespace playpen {

using namespace engine;

Vector2 NEXOEventDelegate::NexoTouchBeginPos() const {
  return QVNEXOTools::Pixel2Nexo(PixelTouchBeginPos);
}

Vector2 NEXOEventDelegate::NexoLastTouchPos() const {
  return QVNEXOTools::Pixel2Nexo(PixelLastTouchPos);
}

// An offset converts just like a position, because the conversion only scales and shifts no
// origin.
Vector2 NEXOEventDelegate::NexoOffsetPos() const {
  return QVNEXOTools::Pixel2Nexo(PixelOffsetPos);
}

Vector2 NEXOEventDelegate::NexoTotalOffsetPos() const {
  return QVNEXOTools::Pixel2Nexo(PixelTotalOffsetPos);
}

void NEXOEventDelegate::RemoveEventFocus() {
  // Outside a touch message there may be no current touch, and then nothing happens.
  if (const auto touch = TouchCamera::currentTouch()) touch->DropFocus();
}

void NEXOEventDelegate::OnPress(bool pressed) {
  if (pressed) {
    PixelTouchBeginPos = PixelLastTouchPos = TouchCamera::currentTouch()->position;
    OnTouchBegin(this);
  } else {
    // The release may lie away from the last drag, so the positions are refreshed before
    // OnTouchEnd.
    FollowTouch();
    OnTouchEnd(this);
  }
}

void NEXOEventDelegate::OnDrag() {
  FollowTouch();
  OnMoving(this);
}

void NEXOEventDelegate::FollowTouch() {
  const auto touch = TouchCamera::currentTouch();
  PixelOffsetPos = touch->delta;
  PixelLastTouchPos = touch->position;
  // Measured from the press, not summed up: pressed at (100, 50) and now at (130, 40) gives (30,
  // -10).
  PixelTotalOffsetPos = PixelLastTouchPos - PixelTouchBeginPos;
}

void NEXOEventDelegate::Describe(ClassBuilder<NEXOEventDelegate>& type) {
  using Self = NEXOEventDelegate;
  type.Event("OnTouchBegin", &Self::OnTouchBegin)
      .Event("OnTouchEnd", &Self::OnTouchEnd)
      .Event("OnMoving", &Self::OnMoving)
      .Event("OnSingleClick", &Self::OnSingleClick)
      .Event("OnDoubleTouch", &Self::OnDoubleTouch)
      .Field("PixelTouchBeginPos", &Self::PixelTouchBeginPos)
      .Field("PixelLastTouchPos", &Self::PixelLastTouchPos)
      .Field("PixelOffsetPos", &Self::PixelOffsetPos)
      .Field("PixelTotalOffsetPos", &Self::PixelTotalOffsetPos)
      .Property("NexoTouchBeginPos", &Self::NexoTouchBeginPos)
      .Property("NexoLastTouchPos", &Self::NexoLastTouchPos)
      .Property("NexoOffsetPos", &Self::NexoOffsetPos)
      .Property("NexoTotalOffsetPos", &Self::NexoTotalOffsetPos)
      .Method("RemoveEventFocus", &Self::RemoveEventFocus)
      .Method("OnPress", &Self::OnPress, kInternal)
      .Method("OnDrag", &Self::OnDrag, kInternal)
      .Method("OnClick", &Self::OnClick, kInternal)
      .Method("OnDoubleClick", &Self::OnDoubleClick, kInternal);
}

}  // namespace playpen
