#pragma once

#include "engine/canvas/button.h"

namespace engine {

/// A value shown from left to right: `fillRect` stretches over that share of its parent, and `handleRect`
/// sits at the end of it. Not interactable, it is a progress bar.
class Slider : public Selectable, public DragHandler {
 public:
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  float minValue = 0;
  float maxValue = 1;
  Delegate<void(float)> onValueChanged;

  float value() const;
  void SetValue(float value);
  /// From 0 to 1.
  float normalizedValue() const { return InverseLerp(minValue, maxValue, value()); }

  void OnPointerDown(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;

  static void Describe(ClassBuilder<Slider>& type);

 private:
  void OnEnable() override;
  void LateUpdate() override { ShowValue(); }
  void ShowValue();

  float m_value = 0;  ///< Limited only when read, as a template may give it before the limits.
};

}  // namespace engine
