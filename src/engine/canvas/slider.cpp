/*
 * Keeps a raw value and shows it by moving the anchors of the fill and the handle. A press or drag
 * is turned into a share of the track and goes through `SetValue`, as a value set from code does.
 * `LateUpdate` shows the value again, so changed limits appear without a call.
 */
#include "engine/canvas/slider.h"

#include <algorithm>

namespace engine {

float Slider::value() const {
  // If the limits are the wrong way round, `minValue` wins.
  return std::max(minValue, std::min(m_value, maxValue));
}

void Slider::SetValue(float to) {
  const float before = value();
  m_value = to;
  // Before waking, the value is only stored: nothing is moved and no event is raised.
  if (!isAwake()) return;
  ShowValue();
  // Compares limited values, so going from 1 to 5 with a maximum of 1 raises nothing.
  if (value() != before) onValueChanged(value());
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  ShowValue();
}

void Slider::ShowValue() {
  const float share = normalizedValue();
  if (fillRect) {
    fillRect->SetAnchorMin({0, 0});
    fillRect->SetAnchorMax({share, 1});
  }
  if (handleRect) {
    // Only x follows the value; the handle keeps its own vertical anchors.
    handleRect->SetAnchorMin({share, handleRect->anchorMin().y});
    handleRect->SetAnchorMax({share, handleRect->anchorMax().y});
  }
}

void Slider::OnPointerDown(const PointerEventData& event) {
  Selectable::OnPointerDown(event);
  OnDrag(event);
}

void Slider::OnDrag(const PointerEventData& event) {
  if (!IsHeldBy(event)) return;
  const Ref<RectTransform> moving = handleRect ? handleRect : fillRect;
  // Anchors are shares of the parent, so the finger has to be measured there. On a track 200 wide
  // with limits 0 and 10, a touch 50 from the left gives 2.5.
  Ref<RectTransform> track = moving ? moving->parent().As<RectTransform>() : nullptr;
  if (!track) track = rectTransform();
  if (const auto local = track->ScreenPointToLocalPoint(event.position, event.pressEventCamera)) {
    SetValue(Lerp(minValue, maxValue, InverseLerp(track->rect().x, track->rect().xMax(), local->x)));
  }
}

void Slider::Describe(ClassBuilder<Slider>& type) {
  type.Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Property("value", &Slider::value, &Slider::SetValue, kSaved | kScript)
      .Property("normalizedValue", &Slider::normalizedValue)
      .Event("onValueChanged", &Slider::onValueChanged);
}

}  // namespace engine
