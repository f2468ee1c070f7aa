/*
 * Decides which canvas graphic, if any, has a screen point, and hands the selection on to the
 * dispatcher in the canvas system. A graphic competes by the depth of its root canvas's camera,
 * both with another UI and with what a given camera shows. An overlay canvas has no camera and
 * wins in both cases.
 */
#include "engine/canvas/pointer_events.h"

#include "engine/canvas/canvas_system.h"
#include "engine/canvas/graphic.h"

namespace engine {

void PointerEventData::Describe(ClassBuilder<PointerEventData>& type) {
  type.Field("pointerId", &PointerEventData::pointerId)
      .Field("position", &PointerEventData::position)
      .Field("delta", &PointerEventData::delta)
      .Field("pressPosition", &PointerEventData::pressPosition)
      .Field("dragging", &PointerEventData::dragging);
}

namespace {

struct Neighbour {
  Delegate<Ref<Camera>(Vector2)> otherUI;
};

Ref<Graphic> TopmostGraphic(Vector2 screenPoint) {
  // Without a canvas system nothing is hit.
  CanvasSystem* system = ExistingSlot<CanvasSystem>();
  return system ? system->Raycast(screenPoint) : nullptr;
}

Ref<Camera> CameraOf(const Graphic& graphic) {
  return graphic.canvas()->rootCanvas()->eventCamera();
}

}  // namespace

namespace EventSystem {

Ref<Graphic> Raycast(Vector2 screenPoint) {
  const Ref<Graphic> graphic = TopmostGraphic(screenPoint);
  const Ref<Camera> own = graphic ? CameraOf(*graphic) : nullptr;
  if (!own) return graphic;
  const Ref<Camera> other = OtherUI()(screenPoint);
  // Only a strictly later camera takes the touch: depth 2 beats a canvas at 1, while equal depths
  // leave it to the canvas.
  return other && other != own && other->depth() > own->depth() ? nullptr : graphic;
}

bool Covers(Vector2 screenPoint, const Ref<Camera>& camera) {
  const Ref<Graphic> graphic = TopmostGraphic(screenPoint);
  if (!graphic) return false;
  const Ref<Canvas> root = graphic->canvas()->rootCanvas();
  const Ref<Camera> own = root->eventCamera();
  // Under the same camera the sorting layer of the root canvas decides, otherwise the depth.
  // `camera` is needed unless the canvas is an overlay.
  return !own || (own == camera ? root->sortingLayerID() > 0 : own->depth() > camera->depth());
}

Delegate<Ref<Camera>(Vector2)>& OtherUI() {
  return Slot<Neighbour>().otherUI;
}

Ref<GameObject> selected() {
  return Slot<CanvasSystem>().pointers.selected();
}

void SetSelected(const Ref<GameObject>& object) {
  Slot<CanvasSystem>().pointers.Select(object);
}

void Describe(StaticBuilder& type) {
  type.Static("Raycast", &Raycast).StaticProperty("selected", &selected, &SetSelected);
}

}  // namespace EventSystem
}  // namespace engine
