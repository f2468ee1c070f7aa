/*
 * Tracks which pointer holds a control down and shows it as a tint on the target graphic. The
 * handlers and setters change the state first and then call `ShowState`, which works the tint out
 * afresh. A `Button` turns a click into `onClick`, and relies on `OnPointerUp` coming before
 * `OnPointerClick`.
 */
#include "engine/canvas/button.h"

#include <algorithm>

namespace engine {

void Selectable::SetInteractable(bool on) {
  m_interactable = on;
  if (!on) m_holder.reset();
  ShowState();
}

bool Selectable::IsInteractable() const {
  const auto forbids = [](const Ref<CanvasGroup>& group) {
    return group->enabled() && !group->interactable();
  };
  // A single enabled group above that is not interactable is enough to forbid it; disabled groups
  // have no say.
  return m_interactable && std::ranges::none_of(GetComponentsInParent<CanvasGroup>(), forbids);
}

void Selectable::SetTargetGraphic(Ref<Graphic> graphic) {
  // The former graphic gets its own colours back, as later changes of state will not reach it.
  if (const Ref<Graphic> former = targetGraphic()) former->SetTint(kWhite);
  m_targetGraphic = std::move(graphic);
  ShowState();
}

void Selectable::OnPointerDown(const PointerEventData& event) {
  // The first pointer keeps its hold, and a second finger changes nothing until that one lifts.
  if (m_holder || !IsInteractable()) return;
  m_holder = event.pointerId;
  ShowState();
}

void Selectable::OnPointerUp(const PointerEventData& event) {
  if (!IsHeldBy(event)) return;
  m_holder.reset();
  ShowState();
}

void Selectable::OnDisable() {
  m_holder.reset();
  ShowState();
}

void Selectable::ShowState() {
  const Ref<Graphic> graphic = targetGraphic();
  if (!graphic) return;
  const bool greyed = isActiveAndEnabled() && !m_interactable;
  graphic->SetTint(greyed ? m_disabledColor : m_holder ? m_pressedColor : kWhite);
}

void Selectable::Describe(ClassBuilder<Selectable>& type) {
  constexpr Use kBoth = kSaved | kScript;
  type.Property("interactable", &Selectable::interactable, &Selectable::SetInteractable, kBoth)
      .Property("targetGraphic", &Selectable::targetGraphic, &Selectable::SetTargetGraphic, kBoth)
      .Field("pressedColor", &Selectable::m_pressedColor)
      .Field("disabledColor", &Selectable::m_disabledColor);
}

void Button::OnPointerUp(const PointerEventData& event) {
  // Must come before the base call, which clears the holder.
  m_liftedByHolder = IsHeldBy(event);
  Selectable::OnPointerUp(event);
}

void Button::OnPointerClick(const PointerEventData&) {
  // Asks again, since a group may have forbidden it after the press.
  if (m_liftedByHolder && IsInteractable()) onClick();
}

void Button::Describe(ClassBuilder<Button>& type) {
  type.Event("onClick", &Button::onClick);
}

}  // namespace engine
