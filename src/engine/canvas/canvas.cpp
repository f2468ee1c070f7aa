/*
 * Fits a root canvas to the screen or to its camera's view, and draws the graphics below it.
 * Camera, pixel size and scale are always asked of the root, so an inner canvas answers with the
 * same values. Changes to the mode, the camera, the distance or a scaler end in `Fit`, which
 * leaves inner and inactive canvases alone. Drawing enters through `Draw` or `DrawOverlay`, and
 * `DrawGraphics` turns the flat list from `CanvasSystem` into groups and clips.
 */
#include "engine/canvas/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas_system.h"
#include "engine/canvas/graphic.h"
#include "engine/device/screen.h"
#include "engine/render/sorting_layer.h"

namespace engine {
namespace {

constexpr Use kBoth = kSaved | kScript;

/// Answers how many clips it pushed.
int PushClips(DrawList& list, const CanvasContents& contents, int mask) {
  int count = 0;
  // Follows the links from the innermost mask outwards. If mask 2 lies in mask 0, it pushes 2,
  // then 0, and answers 2; without a mask it pushes nothing.
  for (; mask != CanvasContents::kNoMask; mask = contents.masks[mask].outer, ++count) {
    const RectTransform& area = *contents.masks[mask].area;
    list.PushClip(area.rect(), area.localToWorldMatrix());
  }
  return count;
}

}  // namespace

void CanvasBehaviour::Describe(ClassBuilder<CanvasBehaviour>& type) {
  type.Property("rectTransform", &CanvasBehaviour::rectTransform);
}

void Canvas::SetRenderMode(RenderMode mode) {
  m_renderMode = mode;
  Fit();
}

void Canvas::SetWorldCamera(Ref<Camera> camera) {
  m_worldCamera = std::move(camera);
  Fit();
}

void Canvas::SetPlaneDistance(float distance) {
  m_planeDistance = distance;
  Fit();
}

std::string Canvas::sortingLayerName() const {
  return SortingLayer::IDToName(m_sortingLayer);
}

void Canvas::SetSortingLayerName(std::string_view name) {
  m_sortingLayer = SortingLayer::NameToID(name);
}

// Walks the whole parent chain instead of stopping at the first canvas, so the last one found is
// the outermost. Disabled canvases count too.
Ref<Canvas> Canvas::rootCanvas() const {
  Ref<Canvas> root = const_cast<Canvas*>(this);
  for (Ref<Transform> above = transform()->parent(); above; above = above->parent()) {
    if (const auto canvas = above->GetComponent<Canvas>()) root = canvas;
  }
  return root;
}

Ref<Camera> Canvas::eventCamera() const {
  const Ref<Canvas> root = rootCanvas();
  // A root in camera mode that has no camera yet also gives null here, which is what makes it
  // behave as an overlay everywhere else.
  return root->m_renderMode == RenderMode::ScreenSpaceCamera ? root->m_worldCamera : nullptr;
}

Vector2 Canvas::ScreenSize() const {
  const Ref<Camera> camera = eventCamera();
  return camera ? camera->pixelRect().size() : Screen::size();
}

float Canvas::scaleFactor() const {
  const auto scaler = rootCanvas()->GetComponent<CanvasScaler>();
  // A disabled scaler counts as none: one unit to a pixel.
  return scaler && scaler->enabled() ? scaler->ScaleFor(ScreenSize()) : 1;
}

void Canvas::Fit() {
  if (!isActiveAndEnabled() || !isRootCanvas()) return;
  const Vector2 size = ScreenSize() / scaleFactor();
  // Written as a negation so that NaN is turned away too. A height of zero would break the
  // division by `size.y` below.
  if (!(size.y > 0)) return;
  const Ref<Camera> camera = eventCamera();
  const Ref<RectTransform> area = rectTransform();
  // The height of the camera's view at the plane, in world units. An overlay has one world unit to
  // a pixel, so there it is the screen's height.
  const float worldHeight = camera ? camera->ViewSizeAt(m_planeDistance).y : Screen::height();
  const Vector3 inherited = area->parent() ? area->parent()->lossyScale() : Vector3(1);

  // The position set below is the middle of the view, so the pivot has to be the middle of the
  // rectangle.
  area->SetPivot({0.5f, 0.5f});
  area->SetSize(size);
  // On an overlay 1536 pixels high with a scale factor of 2, the canvas is 768 units high and is
  // scaled by 1536 / 768 = 2. Dividing by the parent's scale cancels what the canvas would
  // inherit.
  area->SetLocalScale(SafeDivide(Vector3(worldHeight / size.y), inherited));
  area->SetRotation(camera ? camera->transform()->rotation() : Quaternion());
  area->SetPosition(camera ? camera->ViewportToWorldPoint({0.5f, 0.5f, m_planeDistance})
                           : Vector3(Screen::size() / 2.f, 0));
}

void Canvas::OnEnable() {
  Slot<CanvasSystem>().Add(this);
  StartDrawing();
  Fit();
}

void Canvas::OnDisable() {
  Slot<CanvasSystem>().Remove(this);
  StopDrawing();
}

void Canvas::Draw(DrawList& list) {
  if (eventCamera() == list.camera() && list.Sees(gameObject()->layer())) DrawGraphics(list);
}

void Canvas::DrawOverlay(DrawList& list) {
  if (!eventCamera()) DrawGraphics(list);
}

void Canvas::DrawGraphics(DrawList& list) {
  // Inner canvases are drawables as well, but their graphics are already in the root's contents
  // and would be drawn twice.
  if (!isRootCanvas()) return;
  const CanvasContents& contents = Slot<CanvasSystem>().ContentsOf(*this);
  const float pixelsPerUnit = scaleFactor();
  const Canvas* sorting = nullptr;
  int mask = CanvasContents::kNoMask;
  int clips = 0;
  for (const auto& [graphic, context] : contents.graphics) {
    // The first entry always opens a group, because `sorting` starts as null. When an inner canvas
    // with its own order ends, the graphics after it open another group for the outer canvas.
    if (std::exchange(sorting, context.sorting) != context.sorting) {
      list.BeginGroup(
          {sorting->m_sortingLayer, sorting->m_sortingOrder, kTransparentQueue, transform()->position()});
    }
    // Neighbours under the same mask share their clips. On a change the old chain is popped whole
    // before the new one is pushed, even if the two have outer masks in common.
    if (std::exchange(mask, context.mask) != context.mask) {
      for (; clips > 0; --clips) list.PopClip();
      clips = PushClips(list, contents, mask);
    }
    Guarded(*graphic, "OnPopulateMesh", [&] { graphic->Show(list, context.alpha, pixelsPerUnit); });
  }
}

void Canvas::Describe(ClassBuilder<Canvas>& type) {
  type.Property("renderMode", &Canvas::renderMode, &Canvas::SetRenderMode, kBoth)
      .Property("worldCamera", &Canvas::worldCamera, &Canvas::SetWorldCamera, kBoth)
      .Property("planeDistance", &Canvas::planeDistance, &Canvas::SetPlaneDistance, kBoth)
      .Field("overrideSorting", &Canvas::m_overrideSorting)
      .Property("sortingLayerName", &Canvas::sortingLayerName, &Canvas::SetSortingLayerName, kBoth)
      .Field("sortingOrder", &Canvas::m_sortingOrder)
      .Property("rootCanvas", &Canvas::rootCanvas)
      .Property("scaleFactor", &Canvas::scaleFactor);
}

float CanvasScaler::ScaleFor(Vector2 screenSize) const {
  const Vector2 ratio = screenSize / m_reference;
  // A weighted geometric mean of the two ratios. With the reference 1363 x 768 and a screen of
  // 2048 x 1536 the ratios are about 1.5 and 2: a match of 1 gives 2, `Expand` gives 1.5 and so a
  // canvas of about 1363 x 1022 units.
  float scale = std::pow(ratio.x, 1 - Clamp01(m_match)) * std::pow(ratio.y, Clamp01(m_match));
  if (m_mode == ScreenMatchMode::Expand) scale = std::min(ratio.x, ratio.y);
  if (m_mode == ScreenMatchMode::Shrink) scale = std::max(ratio.x, ratio.y);
  // A zero, infinite or NaN scale, as from a reference height of 0 at a match of 1, becomes 1,
  // because `Canvas::Fit` divides by it.
  return std::isnormal(scale) && scale > 0 ? scale : 1;
}

void CanvasScaler::FitCanvas() const {
  if (const auto canvas = GetComponent<Canvas>()) canvas->Fit();
}

void CanvasScaler::Describe(ClassBuilder<CanvasScaler>& type) {
  type.Property("referenceResolution", &CanvasScaler::referenceResolution,
                &CanvasScaler::SetReferenceResolution, kBoth)
      .Property("screenMatchMode", &CanvasScaler::screenMatchMode, &CanvasScaler::SetScreenMatchMode, kBoth)
      .Property("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight, &CanvasScaler::SetMatchWidthOrHeight,
                kBoth);
}

void CanvasGroup::Describe(ClassBuilder<CanvasGroup>& type) {
  type.Field("alpha", &CanvasGroup::m_alpha)
      .Field("interactable", &CanvasGroup::m_interactable)
      .Field("blocksRaycasts", &CanvasGroup::m_blocksRaycasts);
}

}  // namespace engine
