/*
 * Collects what can be tapped from three sources: event trigger listeners and buttons on a canvas,
 * and delegates on widgets. Each one's world corners go through the camera that draws it and
 * become a screen rectangle, kept with the object's path. ControlsOutside filters the list that
 * ControlsOnScreen builds, so a control that covers the whole area is reported by neither. The
 * scenes are searched anew at each call, and nothing is kept between calls.
 */
#include "support/controls_on_screen.h"

#include <fmt/core.h>

#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/touch_camera.h"
#include "engine/widgets/widget.h"
#include "shell/ui/event_trigger_listener.h"
#include "toolkit/scene/widgets/nexo_event_delegate.h"

namespace test {
namespace {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

// Puts each parent's name in front while it climbs, so a Close under Panel under Root gives
// "Root/Panel/Close".
std::string PathOf(const engine::Ref<engine::Transform>& transform) {
  std::string path = transform->name();
  for (auto parent = transform->parent(); parent; parent = parent->parent())
    path = parent->name() + "/" + path;
  return path;
}

template <class Corners>
Rect OnScreen(const Corners& corners, const engine::Ref<engine::Camera>& camera) {
  // The bounds start inside out, so the first corner replaces both, even when its coordinates are
  // negative.
  Vector2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  for (const Vector3& corner : corners) {
    // Without a camera the corners are taken as screen pixels already.
    const Vector2 point = camera ? Vector2(camera->WorldToScreenPoint(corner)) : Vector2(corner);
    low = glm::min(low, point);
    high = glm::max(high, point);
  }
  return Rect::FromCorners(low, high);
}

bool Covers(const Rect& part, const Rect& area) {
  return part.x <= area.x && part.y <= area.y && part.xMax() >= area.xMax() && part.yMax() >= area.yMax();
}

// Half a pixel of slack absorbs rounding in the projection: for an area that starts at x 0, a left
// edge at -0.4 is inside and one at -0.6 is not.
bool IsInside(const Rect& part, const Rect& area) {
  constexpr float kRounding = 0.5f;
  return part.x >= area.x - kRounding && part.y >= area.y - kRounding &&
         part.xMax() <= area.xMax() + kRounding && part.yMax() <= area.yMax() + kRounding;
}

}  // namespace

std::vector<ControlOnScreen> ControlsOnScreen(Rect area) {
  std::vector<ControlOnScreen> found;
  const auto add = [&](const engine::Ref<engine::Transform>& transform, const Rect& place) {
    if (!Covers(place, area)) found.push_back({PathOf(transform), place});
  };
  // A canvas control is where its graphic takes the finger.
  const auto addOnCanvas = [&](const engine::Ref<engine::Component>& control) {
    const auto graphic = control->GetComponent<engine::Graphic>();
    // A hidden graphic, or one that ignores raycasts, receives no tap, whatever handlers its
    // object has.
    if (!graphic || !graphic->isActiveAndEnabled() || !graphic->raycastTarget()) return;
    const auto canvas = graphic->canvas();
    add(control->transform(), OnScreen(graphic->rectTransform()->GetWorldCorners(),
                                       canvas ? canvas->rootCanvas()->eventCamera() : nullptr));
  };
  for (const auto& listener : engine::FindObjectsOfType<playpen::EventTriggerListener>()) {
    if (listener->OnClick || listener->OnOrrinClick || listener->OnUp) addOnCanvas(listener);
  }
  // An object with both a listener and a button is listed once for each.
  for (const auto& button : engine::FindObjectsOfType<engine::Button>()) {
    if (button->isActiveAndEnabled() && button->onClick) addOnCanvas(button);
  }
  for (const auto& delegate : engine::FindObjectsOfType<playpen::NEXOEventDelegate>()) {
    if (!delegate->OnSingleClick && !delegate->OnTouchEnd) continue;
    const auto widget = delegate->GetComponent<engine::Widget>();
    if (!widget || !widget->isActiveAndEnabled()) continue;
    add(delegate->transform(), OnScreen(widget->worldCorners(), engine::TouchCamera::mainCamera()));
  }
  return found;
}

std::vector<std::string> ControlsOutside(Rect area) {
  std::vector<std::string> lines;
  for (const auto& [path, place] : ControlsOnScreen(area)) {
    if (IsInside(place, area)) continue;
    lines.push_back(fmt::format(
        "{} spans x {:.0f}-{:.0f}, y {:.0f}-{:.0f}, outside x {:.0f}-{:.0f}, y {:.0f}-{:.0f}", path, place.x,
        place.xMax(), place.y, place.yMax(), area.x, area.xMax(), area.y, area.yMax()));
  }
  return lines;
}

}  // namespace test
