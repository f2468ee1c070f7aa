/*
 * Multiplies alphas up the ancestors, counting disabled widgets and panels too, and grows a box
 * around widget corners in one object's space.
 */
#include "engine/widgets/widget_scene.h"

namespace engine {

float InheritedAlpha(Ref<Transform> place) {
  const Class& widgetClass = ClassOf<Widget>();
  const Class& panelClass = ClassOf<WidgetPanel>();
  float alpha = 1;
  for (; place; place = place->parent()) {
    for (const Ref<Component>& component : place->gameObject()->components()) {
      if (component == place) continue;
      const Class& type = component->GetClass();
      // `Widget::SetAlpha` takes values outside 0 to 1, so they are clamped here; a panel clamps
      // in its setter.
      if (type.Is(widgetClass)) alpha *= Clamp01(static_cast<const Widget&>(*component).alpha());
      if (type.Is(panelClass)) alpha *= static_cast<const WidgetPanel&>(*component).alpha();
    }
  }
  return alpha;
}

void WidgetBounds::Add(const Widget& widget) {
  for (const Vector3& corner : widget.worldCorners()) {
    const Vector3 point = MultiplyPoint(m_worldToSpace, corner);
    // Starting from the first corner keeps the origin from being drawn into the box.
    if (!m_bounds) m_bounds = Bounds{point, {}};
    m_bounds->Encapsulate(point);
  }
}

}  // namespace engine
