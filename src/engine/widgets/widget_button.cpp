/*
 * Turns presses into one dimming amount between 0 and 1, which a tween moves and from which the
 * widget's colour is worked out. The finger that began the press is kept until it lets go or the
 * button is disabled. Clicks take their own path, first through `onClick` and then through the
 * named handlers.
 */
#include "engine/widgets/widget_button.h"

#include "engine/tween/tweens.h"
#include "engine/widgets/touch_camera.h"

namespace engine {

void ClickHandler::Describe(ClassBuilder<ClickHandler>& type) {
  type.Field("target", &ClickHandler::target).Field("method", &ClickHandler::method);
}

void WidgetButton::OnPress(bool pressed) {
  const int finger = TouchCamera::currentTouchID();
  // While one finger holds the button, the press and release of a second one are ignored.
  if (pressed && !m_finger && isActiveAndEnabled()) {
    m_finger = finger;
    DimTo(1);
  } else if (!pressed && m_finger == finger) {
    m_finger.reset();
    DimTo(0);
  }
}

void WidgetButton::Update() {
  if (!m_finger || TouchCamera::IsHolding(*m_finger)) return;
  m_finger.reset();
  DimTo(0);
}

void WidgetButton::OnDisable() {
  m_finger.reset();
  if (m_tween) m_tween->Kill();
  if (m_dimming > 0) ShowDimming(0);
}

void WidgetButton::OnClick() {
  if (!isActiveAndEnabled()) return;
  // Code run by `onClick` may destroy the button, so `self` is tested before `handlers` is read.
  // The loop walks a copy, because a handler may change the list.
  const Ref<WidgetButton> self = this;
  onClick();
  if (!self) return;
  for (const ClickHandler& handler : std::vector(handlers)) {
    if (!handler.target) continue;
    const Member* method = handler.target->GetClass().Find(handler.method);
    if (method && method->isMethod()) {
      method->Call(SelfOf(*handler.target));
    } else {
      Log::Error("The button \"{}\" cannot call {}.{}", name(), handler.target->GetClass().name(),
                 handler.method);
    }
  }
}

void WidgetButton::DimTo(float amount) {
  if (m_tween) m_tween->Kill();
  // The resting colour is read only at 0. A press at 0.4, while fading back, would otherwise take
  // the tinted colour for the resting one and leave the widget tinted for good.
  if (m_dimming == 0) {
    m_dimmed = (tweenTarget ? tweenTarget : gameObject())->GetComponent<Widget>();
    if (!m_dimmed) return;
    m_restingColor = m_dimmed->color();
  }
  m_tween = tween::Value(m_dimming, amount, duration, {this, &WidgetButton::ShowDimming})->SetUnscaledTime();
}

void WidgetButton::ShowDimming(float amount) {
  // At 0.5, a white widget with the default tint shows 0.89. The alpha is the widget's present
  // one, so a fade running meanwhile is kept.
  m_dimming = amount;
  if (m_dimmed)
    m_dimmed->SetColor((m_restingColor * Lerp(kWhite, pressedTint, amount)).WithAlpha(m_dimmed->alpha()));
}

void WidgetButton::Describe(ClassBuilder<WidgetButton>& type) {
  type.Event("onClick", &WidgetButton::onClick)
      .Field("handlers", &WidgetButton::handlers, kSaved)
      .Field("tweenTarget", &WidgetButton::tweenTarget)
      .Field("pressedTint", &WidgetButton::pressedTint)
      .Field("duration", &WidgetButton::duration)
      .Method("OnPress", &WidgetButton::OnPress, kInternal)
      .Method("OnClick", &WidgetButton::OnClick, kInternal);
}

}  // namespace engine
