#pragma once

#include "engine/widgets/widget_panel.h"

// What the module's files share. Internal to it.

namespace engine {

/// The run's enabled panels, oldest first, which is the order in which those of one depth are drawn.
struct WidgetScene {
  std::vector<WeakRef<WidgetPanel>> panels;
};

/// The object's first enabled or disabled `T`, without the allocations of a search.
template <class T>
T* Peek(const Transform& place) {
  for (const Ref<Component>& component : place.gameObject()->components()) {
    if (T* found = dynamic_cast<T*>(component.get()); found && !found->isDoomed()) return found;
  }
  return nullptr;
}

/// The `T` on the object or on its nearest ancestor that has one.
template <class T>
T* PeekUpwards(Ref<Transform> place) {
  for (; place; place = place->parent()) {
    if (T* found = Peek<T>(*place)) return found;
  }
  return nullptr;
}

/// The product of the alphas of the widgets and panels on the object and its ancestors.
float InheritedAlpha(Ref<Transform> place);

/// Grows to hold the widgets that it is shown, in one object's space.
class WidgetBounds {
 public:
  explicit WidgetBounds(const Transform& space) : m_worldToSpace(space.worldToLocalMatrix()) {}
  void Add(const Widget& widget);
  /// Of size 0 at the origin without any widget.
  Bounds bounds() const { return m_bounds.value_or(Bounds{}); }

 private:
  Matrix4 m_worldToSpace;
  std::optional<Bounds> m_bounds;
};

}  // namespace engine
