/*
 * Moves a scroll bar with two buttons. In two of the modes a press starts one tween, to an end of
 * the bar or by a fixed step. In Normal mode it records the held button, and SuperUpdate then
 * moves the bar frame by frame, gaining speed while the button is held and coasting to a halt
 * after the release. m_btnPress links the touch handlers to that update: null means coasting.
 */
#include <algorithm>
#include <cmath>

#include "toolkit/palette/scroll_position_control.h"
#include "toolkit/scene/drag/drag_object.h"

namespace playpen {

using namespace engine;

void ScrollPositionControl::ConnectButton(const Ref<GameObject>& button) {
  if (!button) return;
  const auto drag = button->GetOrAddComponent<DragObject>();
  drag->OnTouchBegin.Add(this, &ScrollPositionControl::OnButtonPressed);
  drag->OnMoving.Add(this, [](auto, auto) { return true; });
  drag->OnTouchEnd.Add(this, &ScrollPositionControl::OnButtonReleased);
  drag->TouchEffectPositionBy = {};
  drag->TouchEffectScaleBy = {};
  drag->NoTouchEffect = true;
}

bool ScrollPositionControl::OnButtonPressed(Ref<DragObject> button) {
  const Ref<GameObject> object = button->gameObject();
  if (m_btnControlActive) OnButtonTouchBegin(this, button);
  if (!HaveViewAndBar()) {
    m_btnPress = nullptr;
  } else if (m_btnContrltype == ButtonControlType::Normal) {
    BeginForNormal(object);
  } else if (m_btnContrltype == ButtonControlType::ActionToEnd) {
    BeginForActionToEnd(object);
  } else {
    BeginForActionDistance(object);
  }
  return false;
}

bool ScrollPositionControl::OnButtonReleased(Ref<DragObject> button) {
  if (m_btnControlActive) OnButtonTouchEnd(this, button);
  if (m_btnContrltype == ButtonControlType::ActionDistance && InSpringBackArea()) SpringBack();
  m_btnPress = nullptr;
  return false;
}

void ScrollPositionControl::BeginForNormal(const Ref<GameObject>& button) {
  const float direction = button == m_btn1 ? -1 : 1;
  // copysign replaces any sign already there, so the last press decides the direction: -0.5 from
  // m_btn1 becomes 0.5 when m_btn2 is pressed. The sign outlasts the release, and
  // UpdatePosWithOutTouch compares it with that of m_speed.
  m_beginSpeed = std::copysign(m_beginSpeed, direction);
  m_increase = std::copysign(m_increase, direction);
  m_speed = m_beginSpeed;
  m_btnPress = button;
}

// A button that is neither of the two, once a script has changed them, jumps to bar value 0.
void ScrollPositionControl::BeginForActionToEnd(const Ref<GameObject>& button) {
  if (button != m_btn1 && button != m_btn2) return TravelTo(0, 0);
  const float end = button == m_btn1 ? 0 : 1;
  // The time shrinks with the way left: from 0.25 to 1 with an m_toEndTime of 2 takes 1.5 seconds.
  TravelTo(end, std::abs(end - m_scrollBar->value()) * m_toEndTime);
}

// A button that is neither of the two travels nowhere.
void ScrollPositionControl::BeginForActionDistance(const Ref<GameObject>& button) {
  // Turns a length into a share of the bar: 100 of 400 is 0.25. A width of 0 gives no step instead
  // of a division by zero.
  const float step = m_scrollSize.x > 0 ? m_actionDistanceLength / m_scrollSize.x : 0;
  const float direction = button == m_btn1 ? -1 : button == m_btn2 ? 1 : 0;
  TravelTo(Clamp01(m_scrollBar->value() + direction * step), m_actionDistanceTime);
}

void ScrollPositionControl::TravelTo(float value, float seconds) {
  StopScroll();
  TweenBar(value, seconds, m_actionDistanceEase)->OnComplete({this, &ScrollPositionControl::SpringBack});
}

void ScrollPositionControl::SuperUpdate() {
  if (!HaveViewAndBar() || m_btnContrltype != ButtonControlType::Normal || !m_btnControlActive) return;
  m_btnPress ? UpdatePosWithTouch() : UpdatePosWithOutTouch();
}

void ScrollPositionControl::UpdatePosWithTouch() {
  m_speed += Time::deltaTime() * m_increase;
  SetBarValue(m_scrollBar->value() + Time::deltaTime() * m_speed);
}

void ScrollPositionControl::UpdatePosWithOutTouch() {
  if (m_beginSpeed * m_speed > 0) {
    const float slower = std::abs(m_speed) - Time::deltaTime() * std::abs(m_reduce);
    // Stopping at 0 keeps a long frame from reversing the bar: 0.05 less 0.1 gives 0, and the next
    // frame takes the other branch.
    m_speed = std::copysign(std::max(slower, 0.f), m_speed);
    SpringBack();
  } else {
    m_speed = 0;
  }
  SetBarValue(m_scrollBar->value() + Time::deltaTime() * m_speed);
}

void ScrollPositionControl::SetDefaultSpeed() {
  m_beginSpeed = m_defaultBeginSpeed;
  m_increase = m_defaultIncrease;
  m_reduce = m_defaultReduce;
}

}  // namespace playpen
