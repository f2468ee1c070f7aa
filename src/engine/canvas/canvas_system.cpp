/*
 * Keeps the enabled canvases fitted, flattens the tree of a root canvas into a list of graphics
 * with their inherited state, and searches that list for what lies under a point. Drawing and
 * touches both go through `ContentsOf`, so they agree on order, masks and groups. They also share
 * its one buffer: each call overwrites the result of the last.
 */
#include "engine/canvas/canvas_system.h"

#include <tuple>

#include "engine/canvas/graphic.h"
#include "engine/render/graphics.h"
#include "engine/scene/layers.h"

namespace engine {
namespace {

/// How late something is drawn: overlay, camera depth, sorting layer, sorting order, nearness.
using Height = std::tuple<bool, float, int, int, float>;

// Tuples compare field by field, so an overlay beats every camera and the distance only breaks
// ties. It is negated to make nearer greater: planes at 50 and 100 give -50 and -100.
Height HeightOf(const Canvas& root, const Canvas& sorting, const Ref<Camera>& camera) {
  return {!camera, camera ? camera->depth() : 0, sorting.sortingLayerID(), sorting.sortingOrder(),
          camera ? -root.planeDistance() : 0};
}

bool ShowsOnScreenAt(const Canvas& root, const Camera& camera, Vector2 screenPoint) {
  // A camera that renders into a texture is passed over, since its view is not what the finger
  // touches on the screen.
  return camera.isActiveAndEnabled() && !camera.targetTexture() && camera.pixelRect().Contains(screenPoint) &&
         Layers::MaskHas(camera.cullingMask(), root.gameObject()->layer());
}

}  // namespace

CanvasSystem::CanvasSystem() {
  Runtime::Current().Hook(Phase::Touches, [this] {
    // Fitted first, so that touches are tested against rectangles that match the present screen.
    FitAll();
    pointers.Dispatch();
  });
  Runtime::Current().Hook(Phase::Layout, [this] { FitAll(); });
  Graphics::OnBeforeCameraRender().Add([this] { FitAll(); });
}

void CanvasSystem::Remove(const Canvas* canvas) {
  // The others keep their order, which decides between equal heights in `Raycast`.
  std::erase_if(m_canvases, [canvas](const WeakRef<Canvas>& each) { return each.get() == canvas; });
}

void CanvasSystem::FitAll() {
  for (const WeakRef<Canvas>& canvas : m_canvases) canvas.Lock()->Fit();
}

const CanvasContents& CanvasSystem::ContentsOf(const Canvas& root) {
  m_contents.graphics.clear();
  m_contents.masks.clear();
  Collect(*root.transform(), {.sorting = &root});
  return m_contents;
}

// Adds the node's graphic before its children, so parents end up behind them. The context is
// passed by value: what a node changes reaches its descendants but not its siblings.
void CanvasSystem::Collect(const Transform& node, CanvasContents::Context context) {
  const GameObject& object = *node.gameObject();
  if (!object.activeSelf()) return;

  Graphic* graphic = nullptr;
  const RectMask* mask = nullptr;
  for (const Ref<Component>& reference : std::span(object.components()).subspan(1)) {
    Component* component = reference.get();
    if (const auto* canvas = dynamic_cast<const Canvas*>(component)) {
      // A disabled canvas hides its whole subtree, while any other disabled component is merely
      // skipped.
      if (!canvas->enabled()) return;
      // The mask is left out and falls back to `kNoMask`, which is how such a canvas escapes the
      // masks above it. Alpha and touch blocking carry on.
      if (canvas->overrideSorting()) context = {canvas, context.alpha, context.blocksRaycasts};
    } else if (!component->enabled()) {
      continue;
    } else if (auto* shown = dynamic_cast<Graphic*>(component)) {
      graphic = shown;
    } else if (const auto* group = dynamic_cast<const CanvasGroup*>(component)) {
      context.alpha *= Clamp01(group->alpha());
      context.blocksRaycasts &= group->blocksRaycasts();
    } else if (const auto* clip = dynamic_cast<const RectMask*>(component)) {
      mask = clip;
    }
  }

  // Waits until all components are read, because a group listed after the graphic still applies to
  // it.
  if (graphic) m_contents.graphics.push_back({graphic, context});
  if (mask) {
    // Comes after the graphic was added, so a mask clips its descendants but not the graphic on
    // its own object.
    m_contents.masks.push_back({mask->rectTransform().get(), context.mask});
    context.mask = m_contents.masks.size() - 1;
  }
  for (int i = 0; i < node.childCount(); ++i) Collect(*node.GetChild(i), context);
}

bool CanvasSystem::IsHit(const CanvasContents::Entry& entry, Vector2 screenPoint,
                         const Ref<Camera>& camera) const {
  // Alpha is not asked: a fully transparent graphic is not drawn but still catches touches.
  if (!entry.graphic->raycastTarget() || entry.graphic->culled() || !entry.context.blocksRaycasts)
    return false;
  for (int mask = entry.context.mask; mask != CanvasContents::kNoMask; mask = m_contents.masks[mask].outer) {
    if (!m_contents.masks[mask].area->ContainsScreenPoint(screenPoint, camera)) return false;
  }
  return entry.graphic->HitTest(screenPoint, camera);
}

Ref<Graphic> CanvasSystem::Raycast(Vector2 screenPoint) {
  Ref<Graphic> topmost;
  Height greatest;
  for (const WeakRef<Canvas>& each : m_canvases) {
    const Canvas& root = *each.Lock();
    const Ref<Camera> camera = root.eventCamera();
    if (!root.isRootCanvas() || (camera && !ShowsOnScreenAt(root, *camera, screenPoint))) continue;
    for (const CanvasContents::Entry& entry : ContentsOf(root).graphics) {
      const Height height = HeightOf(root, *entry.context.sorting, camera);
      // An equal height replaces the earlier hit, because later entries are drawn on top.
      // `topmost` is tested first since `greatest` starts as all zeros, which would beat a camera
      // canvas at a negative height.
      if ((topmost && height < greatest) || !IsHit(entry, screenPoint, camera)) continue;
      topmost = entry.graphic;
      greatest = height;
    }
  }
  return topmost;
}

}  // namespace engine
