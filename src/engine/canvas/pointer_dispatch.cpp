/*
 * Follows each finger from its press to its lift and calls the handlers of the objects under it.
 * For each touch it finds the topmost graphic, brings the hovered objects up to date, and only
 * then presses, drags or releases, since those steps read the hovered object. The press picks the
 * targets that later drags and the release use. The selection is shared by all fingers and can
 * also be changed from outside through `Select`.
 */
#include "engine/canvas/pointer_dispatch.h"

#include <algorithm>

#include "engine/canvas/graphic.h"
#include "engine/device/input.h"

namespace engine {
namespace {

template <class Handler>
Handler* AsHandler(const Ref<Component>& component) {
  // The handlers are not components themselves, so only a dynamic cast finds them on one.
  return component && component->isActiveAndEnabled() ? dynamic_cast<Handler*>(component.get()) : nullptr;
}

Ref<GameObject> ParentOf(const Ref<GameObject>& object) {
  const Ref<Transform> parent = object->transform()->parent();
  return parent ? parent->gameObject() : nullptr;
}

/// The object itself or its nearest ancestor with such a handler.
template <class Handler>
Ref<GameObject> FindHandler(Ref<GameObject> object) {
  while (object && std::ranges::none_of(object->components(), AsHandler<Handler>)) object = ParentOf(object);
  return object;
}

template <class Handler, class... Event>
void Send(const Ref<GameObject>& object, void (Handler::*call)(const Event&...), const Event&... event) {
  if (!object) return;
  // Loops over a copy, as a handler may add or remove components. Each is checked just before its
  // call, so one that an earlier handler disabled is skipped.
  for (const Ref<Component>& component : std::vector(object->components())) {
    if (Handler* handler = AsHandler<Handler>(component)) {
      Guarded(*component, "a pointer event", [&] { (handler->*call)(event...); });
    }
  }
}

}  // namespace

void PointerDispatch::Dispatch() {
  for (std::size_t i = 0; i < Input::touches().size(); ++i) Follow(Input::GetTouch(i));
}

void PointerDispatch::Follow(const Touch& touch) {
  const bool began = touch.phase == TouchPhase::Began;
  if (began) m_fingers[touch.fingerId] = {{.pointerId = touch.fingerId, .pressPosition = touch.position}};
  const auto known = m_fingers.find(touch.fingerId);
  // A finger whose press was not seen has no targets and is ignored until it begins anew.
  if (known == m_fingers.end()) return;

  Finger& finger = known->second;
  finger.event.position = touch.position;
  finger.event.delta = touch.deltaPosition;
  const Ref<Graphic> graphic = EventSystem::Raycast(touch.position);
  if (began && graphic) finger.event.pressEventCamera = graphic->canvas()->eventCamera();
  Hover(finger, graphic ? graphic->gameObject() : nullptr);

  if (began) {
    Press(finger);
  } else if (touch.deltaPosition != Vector2()) {
    Drag(finger);
  }
  // Comes after the drag, so movement in the last frame is still reported before the end.
  if (touch.phase == TouchPhase::Ended) {
    Release(finger);
    m_fingers.erase(known);
  }
}

void PointerDispatch::Hover(Finger& finger, const Ref<GameObject>& object) {
  if (finger.event.pointerEnter.handle() == object.handle()) return;
  finger.event.pointerEnter = object;
  std::vector<Ref<GameObject>> now;
  for (Ref<GameObject> each = object; each; each = ParentOf(each)) now.push_back(each);

  // Only the difference between the two chains is told: from one button to another in the same
  // panel, the first gets an exit, the second an enter and the panel nothing.
  const std::vector<Ref<GameObject>> before = std::exchange(finger.entered, now);
  for (const Ref<GameObject>& left : before) {
    if (std::ranges::count(now, left) == 0) Send(left, &HoverHandler::OnPointerExit, finger.event);
  }
  for (const Ref<GameObject>& entered : now) {
    if (std::ranges::count(before, entered) == 0) Send(entered, &HoverHandler::OnPointerEnter, finger.event);
  }
}

void PointerDispatch::Press(Finger& finger) {
  const Ref<GameObject> touched = finger.event.pointerEnter;
  // The searches are independent: a press on a button in a list can press the button and make the
  // list the drag target.
  finger.pressed = FindHandler<PressHandler>(touched);
  finger.dragged = FindHandler<DragHandler>(touched);
  // Without a handler this selects nothing, which is how a press elsewhere deselects.
  Select(FindHandler<SelectHandler>(touched));
  Send(finger.pressed, &PressHandler::OnPointerDown, finger.event);
  Send(finger.dragged, &DragHandler::OnInitializePotentialDrag, finger.event);
}

void PointerDispatch::Drag(Finger& finger) {
  PointerEventData& event = finger.event;
  if (!finger.dragged) return;
  if (!event.dragging) {
    // A move of (6, 7) pixels is 9.2 long and does not count yet; (6, 8) is exactly 10 and begins
    // the drag.
    if (glm::distance(event.position, event.pressPosition) < kDragThreshold) return;
    event.dragging = true;
    Send(finger.dragged, &DragHandler::OnBeginDrag, event);
    // A button in a list lets go when the list begins to scroll.
    if (finger.pressed != finger.dragged)
      Send(std::exchange(finger.pressed, {}), &PressHandler::OnPointerUp, event);
  }
  Send(finger.dragged, &DragHandler::OnDrag, event);
}

void PointerDispatch::Release(Finger& finger) {
  // Once a drag has taken the press away, `pressed` is null. The comparison may then hold between
  // two nulls, but `Send` ignores a null object, so no click follows.
  const bool isClick = finger.pressed == FindHandler<PressHandler>(finger.event.pointerEnter);
  Send(finger.pressed, &PressHandler::OnPointerUp, finger.event);
  if (isClick) Send(finger.pressed, &PressHandler::OnPointerClick, finger.event);
  if (finger.event.dragging) Send(finger.dragged, &DragHandler::OnEndDrag, finger.event);
  // Sends the exits that are still due, before `Follow` forgets the finger.
  Hover(finger, nullptr);
}

void PointerDispatch::Select(Ref<GameObject> object) {
  if (object == m_selected) return;
  // The new selection is stored first, so a handler may itself select something else. The check
  // below then keeps `OnSelect` from an object that is no longer selected.
  Send(std::exchange(m_selected, object), &SelectHandler::OnDeselect);
  if (m_selected == object) Send(object, &SelectHandler::OnSelect);
}

}  // namespace engine
