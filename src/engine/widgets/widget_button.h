#pragma once

#include "engine/tween/tween.h"
#include "engine/widgets/widget.h"

namespace engine {

/// A described method without arguments, called by name, as a template can state it.
struct ClickHandler {
  Ref<Component> target;
  std::string method;

  static void Describe(ClassBuilder<ClickHandler>& type);
};

/// Dims a widget while its object's collider is pressed, and calls its handlers at a click.
class WidgetButton : public Component {
 public:
  Action onClick;
  std::vector<ClickHandler> handlers;  ///< Called after `onClick`.

  Ref<GameObject> tweenTarget;                ///< Whose widget is dimmed; by default the button's own.
  Color pressedTint{0.78f, 0.78f, 0.78f, 1};  ///< Multiplies the widget's colour; its alpha is left alone.
  float duration = 0.1f;

  static void Describe(ClassBuilder<WidgetButton>& type);

 private:
  void OnPress(bool pressed);
  void OnClick();
  void Update() override;
  void OnDisable() override;
  void DimTo(float amount);
  void ShowDimming(float amount);

  std::optional<int> m_finger;
  Ref<Widget> m_dimmed;
  Color m_restingColor;
  float m_dimming = 0;
  Ref<Tween> m_tween;
};

}  // namespace engine
