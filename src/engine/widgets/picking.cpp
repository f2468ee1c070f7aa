/*
 * Finds which object lies under a screen point when 3D colliders, 2D colliders and widgets
 * overlap. PickThrough gathers the hits of both physics worlds, RankHit drops those that the
 * camera does not show and ranks the rest, and the greatest rank wins. ScreenPointOnPlane is
 * separate: it projects a screen point onto an object's plane.
 */
#include "engine/widgets/picking.h"

#include <algorithm>
#include <limits>

#include "engine/physics/physics_2d.h"
#include "engine/widgets/touch_camera.h"
#include "engine/widgets/widget_scene.h"

namespace engine {
namespace {

constexpr int kBehindAll = std::numeric_limits<int>::min();

/// The greater one is in front: the order of drawing, and then nearness.
struct Rank {
  // The defaulted comparison goes through the fields in this order, so reordering them changes
  // what is picked. A panel of depth 2 beats one of depth 1 however far away it is.
  int panelDepth = kBehindAll;
  std::ptrdiff_t panelAge = 0;
  int widgetDepth = kBehindAll;
  std::ptrdiff_t widgetAge = 0;
  float nearness = 0;

  auto operator<=>(const Rank&) const = default;
};

// An item that is not in the list gets the list's size, one past the last place.
template <class T>
std::ptrdiff_t PlaceIn(const std::vector<WeakRef<T>>& list, const T* item) {
  return std::find_if(list.begin(), list.end(), [&](const auto& other) { return other.get() == item; }) -
         list.begin();
}

/// The object's own widget, or else the hindmost below it, so that a collider around a group stays behind the
/// group's own colliders.
Ref<Widget> WidgetFor(const GameObject& object) {
  if (const auto own = object.GetComponent<Widget>()) return own;
  const auto below = object.GetComponentsInChildren<Widget>();
  const auto hindmost = std::min_element(
      below.begin(), below.end(), [](const auto& a, const auto& b) { return a->depth() < b->depth(); });
  return hindmost == below.end() ? nullptr : *hindmost;
}

/// Nothing where the camera does not show the object.
std::optional<Rank> RankHit(const Camera& camera, const GameObject& object, Vector3 point, float distance) {
  const Ref<Widget> widget = WidgetFor(object);
  const Ref<WidgetPanel> panel = widget ? widget->panel() : PeekUpwards<WidgetPanel>(object.transform());
  Rank rank{.nearness = -distance};
  // Without a panel only nearness is set, so the object ranks behind those on panels, and the
  // camera's culling mask decides whether it counts.
  if (!panel)
    return Layers::MaskHas(camera.cullingMask(), object.layer()) ? std::optional(rank) : std::nullopt;
  if (!panel->IsShownBy(camera) || panel->finalAlpha() <= 0 || !panel->IsVisible(point)) return std::nullopt;

  rank.panelDepth = panel->depth();
  rank.panelAge = PlaceIn(Slot<WidgetScene>().panels, panel.get());
  if (widget) {
    rank.widgetDepth = widget->depth();
    // A collider that borrows a widget from below it goes one place further back: if that widget
    // is at 3, the group gets 2.
    rank.widgetAge = PlaceIn(panel->widgets(), widget.get()) - (widget->gameObject() == &object ? 0 : 1);
  }
  return rank;
}

}  // namespace

Ref<GameObject> PickThrough(const Camera& camera, Vector2 screenPoint) {
  if (!camera.pixelRect().Contains(screenPoint)) return nullptr;
  Ref<GameObject> topmost;
  Rank best;
  const auto consider = [&](const Ref<GameObject>& object, Vector3 point, float distance) {
    const auto rank = RankHit(camera, *object, point, distance);
    // The test of topmost lets the first hit in: at distance 5 its nearness is -5, which is less
    // than the 0 of an unset best. On a tie the earlier hit stays.
    if (!rank || (topmost && *rank <= best)) return;
    topmost = object;
    best = *rank;
  };

  const Ray ray = camera.ScreenPointToRay(screenPoint);
  for (const RaycastHit& hit : Physics::RaycastAll(ray, camera.farClipPlane() - camera.nearClipPlane())) {
    consider(hit.gameObject(), hit.point, hit.distance);
  }
  // 2D colliders are tested where the ray crosses z = 0: from z = -10 with direction z 0.5, that
  // is 20 along it. A ray level with that plane uses its origin.
  const Vector3 onGround = ray.direction.z != 0 ? ray.GetPoint(-ray.origin.z / ray.direction.z) : ray.origin;
  for (const RaycastHit2D& hit : Physics2D::RaycastAll(onGround, {})) {
    const Vector3 point(onGround.x, onGround.y, hit.transform()->position().z);
    consider(hit.gameObject(), point, glm::distance(ray.origin, point));
  }
  return topmost;
}

Vector3 ScreenPointOnPlane(const Camera& camera, Vector2 screenPoint, const Transform& plane) {
  const Ray ray = camera.ScreenPointToRay(screenPoint);
  // The distance along the ray is the plane's offset divided by this. It nears 0 when the ray runs
  // along the plane, and the plane's own position is then the answer.
  const float approach = glm::dot(plane.forward(), ray.direction);
  if (Approximately(approach, 0)) return plane.position();
  return ray.GetPoint(glm::dot(plane.forward(), plane.position() - ray.origin) / approach);
}

}  // namespace engine
