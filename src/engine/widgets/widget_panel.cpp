/*
 * Keeps a list of widgets sorted by depth and draws it as one group for a camera that may see the
 * panel. Enabling puts the panel into the scene's shared list and has the widgets below join;
 * disabling takes it out, and destruction hands on the widgets that outlive it. Clipping is found
 * by walking up the panels, for drawing and for `IsVisible` alike, with each region given by
 * `viewRect` in its own panel's space.
 */
#include "engine/widgets/widget_panel.h"

#include <algorithm>

#include "engine/device/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/layers.h"
#include "engine/widgets/widget_root.h"
#include "engine/widgets/widget_scene.h"

namespace engine {
namespace {

const WidgetPanel* PanelAbove(const WidgetPanel& panel) {
  return PeekUpwards<WidgetPanel>(panel.transform()->parent());
}

Rect Around(Vector2 center, Vector2 size) {
  return Rect::FromCorners(center - size / 2.f, center + size / 2.f);
}

}  // namespace

float WidgetPanel::finalAlpha() const {
  return InheritedAlpha(transform());
}

Rect WidgetPanel::viewRect() const {
  // With the region (0, 0, 300, 200) and the offset (0, -50), the rectangle runs from (-150, -150)
  // to (150, 50).
  if (m_clipping) return Around(Vector2(m_clipRegion) + m_clipOffset, {m_clipRegion.z, m_clipRegion.w});
  const WidgetRoot* root = PeekUpwards<WidgetRoot>(transform());
  if (!root) return Around(m_clipOffset, Screen::size());
  // The screen in UI units around the root, brought into the panel's space. The clip offset plays
  // no part here.
  const Bounds screen{root->transform()->position(), {Screen::size() * root->pixelSizeAdjustment(), 0}};
  const Bounds local = screen.Transformed(transform()->worldToLocalMatrix());
  return Around(local.center, local.size);
}

void WidgetPanel::ScrollBy(Vector3 offset) {
  const Ref<Transform> place = transform();
  place->SetLocalPosition(place->localPosition() + offset);
  // The offset is in the parent's space, the clip offset in the panel's. At scale 2, moving up by
  // 10 lowers the clip offset by 5, which is 10 again outside.
  m_clipOffset -= Vector2(SafeDivide(Inverse(place->localRotation()) * offset, place->localScale()));
}

bool WidgetPanel::IsVisible(Vector3 worldPoint) const {
  for (const WidgetPanel* panel = this; panel; panel = PanelAbove(*panel)) {
    const Vector2 point = panel->transform()->InverseTransformPoint(worldPoint);
    if (panel->m_clipping && !panel->viewRect().Contains(point)) return false;
  }
  return true;
}

bool WidgetPanel::IsShownBy(const Camera& camera) const {
  if (!isActiveAndEnabled() || !Layers::MaskHas(camera.cullingMask(), gameObject()->layer())) return false;
  if (camera.cullingMask() != Layers::kEverything) return true;
  // It would show a second copy of the UI, far too large. A camera that takes a picture is meant to see it.
  const WidgetRoot* root = PeekUpwards<WidgetRoot>(transform());
  const bool takesPicture = camera.targetTexture() && camera.gameObject()->tag() != "MainCamera";
  return !root || takesPicture || camera.transform()->IsChildOf(root->transform());
}

const std::vector<WeakRef<Widget>>& WidgetPanel::widgets() {
  // The flag must be false after a change to the list or to a depth, or the old order stays.
  // Stable sorting leaves widgets of one depth in list order.
  if (!std::exchange(m_sorted, true)) {
    std::stable_sort(m_widgets.begin(), m_widgets.end(),
                     [](const auto& a, const auto& b) { return a.get()->depth() < b.get()->depth(); });
  }
  return m_widgets;
}

Bounds WidgetPanel::CalculateContentBounds() {
  const Ref<Transform> place = transform();
  WidgetBounds content(*place);
  // A disabled panel is not in this list, so its widgets do not count, even when it is this one.
  for (const auto& panel : Slot<WidgetScene>().panels) {
    if (!panel.get()->transform()->IsChildOf(place)) continue;
    for (const auto& widget : panel.get()->m_widgets) content.Add(*widget.get());
  }
  return content.bounds();
}

void WidgetPanel::OnEnable() {
  Slot<WidgetScene>().panels.emplace_back(this);
  StartDrawing();
  for (const auto& widget : GetComponentsInChildren<Widget>()) widget->JoinPanel();
}

void WidgetPanel::OnDisable() {
  std::erase_if(Slot<WidgetScene>().panels, [this](const auto& panel) { return panel.get() == this; });
  StopDrawing();
}

void WidgetPanel::OnDestroy() {
  // The list is emptied first, so nothing that `SetPanel` sets off can alter the one being walked.
  for (const auto& widget : std::exchange(m_widgets, {})) {
    widget.get()->m_joinedPanel = {};
    // A widget that goes down with the panel's object needs no new panel. One that lies elsewhere,
    // or whose panel's object stays, does.
    if (!widget.get()->transform()->IsChildOf(transform()) || !gameObject()->isDoomed()) {
      widget.get()->SetPanel(nullptr);
    }
  }
}

int WidgetPanel::PushClips(DrawList& list) const {
  int count = 0;
  for (const WidgetPanel* panel = this; panel; panel = PanelAbove(*panel)) {
    if (!panel->m_clipping) continue;
    list.PushClip(panel->viewRect(), panel->transform()->localToWorldMatrix());
    ++count;
  }
  return count;
}

void WidgetPanel::Draw(DrawList& list) {
  const Camera& camera = *list.camera();
  if (m_widgets.empty() || !IsShownBy(camera)) return;
  const float distance = transform()->position().z - camera.transform()->position().z;
  const float viewHeight = camera.ViewSizeAt(distance).y;
  // A camera 1536 pixels high that shows 768 units gives 2. For a view without height, 1 avoids
  // the division by zero.
  const float pixelsPerUnit = viewHeight > 0 ? camera.pixelRect().height / viewHeight : 1;

  list.BeginGroup({.sortingOrder = m_depth});
  const int clips = PushClips(list);
  for (const auto& widget : widgets()) widget.get()->Draw(list, pixelsPerUnit);
  for (int i = 0; i < clips; ++i) list.PopClip();
}

void WidgetPanel::Describe(ClassBuilder<WidgetPanel>& type) {
  constexpr Use kBoth = kSaved | kScript;
  type.Property("depth", &WidgetPanel::depth, &WidgetPanel::SetDepth, kBoth)
      .Property("alpha", &WidgetPanel::alpha, &WidgetPanel::SetAlpha, kBoth)
      .Property("clipping", &WidgetPanel::clipping, &WidgetPanel::SetClipping, kBoth)
      .Property("clipRegion", &WidgetPanel::clipRegion, &WidgetPanel::SetClipRegion, kBoth)
      .Property("clipOffset", &WidgetPanel::clipOffset, &WidgetPanel::SetClipOffset, kBoth)
      .Property("width", &WidgetPanel::width)
      .Property("height", &WidgetPanel::height)
      .Method("IsVisible", &WidgetPanel::IsVisible);
}

}  // namespace engine
