/*
 * Keeps a widget's size, pivot, depth and panel membership, and draws it from a cached mesh.
 * Setters record a change, and the mesh is rebuilt at the next Draw that finds the widget visible.
 * While enabled, a widget is listed in one panel at most, and JoinPanel and LeavePanel keep that
 * list and the widget's own link in step. Changes of depth mark the panel's list as unsorted. The
 * free functions at the end create widgets above the others in a panel and fit colliders to them.
 */
#include "engine/widgets/widget.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/texture.h"
#include "engine/widgets/widget_scene.h"

namespace engine {
namespace {

/// A text is built again when it is shown at a scale this far from the one that it was made for.
constexpr float kTextRescale = 1.1f;
// Keeps the conversion to int in SetSize within range.
constexpr float kLongestSide = 1e9f;

// A BoxCollider takes precedence over a 2D one; an object with neither is left as it is.
void FitCollider(const GameObject& object, Vector2 center, Vector2 size) {
  if (const auto box = object.GetComponent<BoxCollider>()) {
    box->SetCenter({center, 0});
    box->SetSize({size, 0});
  } else if (const auto flat = object.GetComponent<BoxCollider2D>()) {
    flat->SetOffset(center);
    flat->SetSize(size);
  }
}

}  // namespace

// The corners run from the lowest x and y along y first: (x, y), (x, yMax), (xMax, yMax), (xMax,
// y).
Corners WorldCorners(const Rect& area, const Transform& space) {
  return {space.TransformPoint({area.x, area.y, 0}), space.TransformPoint({area.x, area.yMax(), 0}),
          space.TransformPoint({area.xMax(), area.yMax(), 0}),
          space.TransformPoint({area.xMax(), area.y, 0})};
}

void Widget::SetDimensions(int width, int height) {
  if (width == m_width && height == m_height) return;
  // Negative sides become 0, and a widget with a zero side is not drawn.
  m_width = std::max(width, 0);
  m_height = std::max(height, 0);
  OnShapeChanged();
}

void Widget::SetSize(Vector2 size) {
  // Drops the fraction, so 99.9 gives 99. Negative sides and NaN fail the comparison and give 0.
  const auto whole = [](float side) { return side > 0 ? static_cast<int>(std::min(side, kLongestSide)) : 0; };
  SetDimensions(whole(size.x), whole(size.y));
}

void Widget::SetPivot(Vector2 pivot) {
  m_pivot = pivot;
  OnShapeChanged();
}

void Widget::OnShapeChanged() {
  MarkChanged();
  // Before the widget is awake the collider is left alone; OnEnable fits it then.
  if (m_autoResizeCollider && isAwake()) ResizeCollider();
}

// The pivot is the local origin: a size of 100 by 40 with pivot (0.5, 0.5) spans x from -50 to 50
// and y from -20 to 20.
Rect Widget::localRect() const {
  const Vector2 size = localSize();
  return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

void Widget::SetDepth(int depth) {
  if (std::exchange(m_depth, depth) != depth && m_joinedPanel) m_joinedPanel.get()->m_sorted = false;
}

void Widget::ShiftDepth(int offset) {
  using Limits = std::numeric_limits<int>;
  // Adds in 64 bits and then clamps, so a depth near the limits of int stops there instead of
  // overflowing.
  SetDepth(static_cast<int>(
      std::clamp<std::int64_t>(std::int64_t{m_depth} + offset, Limits::min(), Limits::max())));
}

float Widget::finalAlpha() const {
  return InheritedAlpha(transform());
}

Ref<Texture> Widget::mainTexture() const {
  return nullptr;
}

void Widget::MakePixelPerfect() {
  // Rounded up first, because SetSize would cut a fraction off. A widget without a native size
  // keeps its dimensions.
  if (const auto size = NativeSize()) SetSize(glm::ceil(*size));
  const Ref<Transform> place = transform();
  const Vector3 scale = place->localScale();
  place->SetLocalPosition(glm::round(place->localPosition()));
  // Every axis returns to scale 1, but a widget mirrored in x or y stays mirrored.
  place->SetLocalScale({scale.x < 0 ? -1 : 1, scale.y < 0 ? -1 : 1, 1});
}

void Widget::ResizeCollider() const {
  FitCollider(*gameObject(), localRect().center(), localSize());
}

// A chosen panel counts until it is doomed; after that the search up the hierarchy decides again.
Ref<WidgetPanel> Widget::panel() const {
  const bool chosen = m_chosenPanel && !m_chosenPanel.get()->isDoomed();
  return chosen ? m_chosenPanel.get() : PeekUpwards<WidgetPanel>(transform());
}

void Widget::SetPanel(const Ref<WidgetPanel>& panel) {
  m_chosenPanel = panel;
  // Leaving first makes JoinPanel enter the widget anew even if it is already in this panel. With
  // null, JoinPanel moves it only if the panel found above is a different one.
  if (panel) LeavePanel();
  JoinPanel();
}

void Widget::OnEnable() {
  if (m_autoResizeCollider) ResizeCollider();
  JoinPanel();
}

void Widget::OnDisable() {
  LeavePanel();
}

void Widget::OnTransformParentChanged() {
  // A panel chosen through SetPanel does not outlast a change of parent.
  SetPanel(nullptr);
}

// Can be called at any time: it returns early when nothing changes, so the panel never lists the
// widget twice. For a disabled widget the home is null, which amounts to leaving.
void Widget::JoinPanel() {
  const Ref<WidgetPanel> home = isActiveAndEnabled() ? panel() : nullptr;
  if (home.get() == m_joinedPanel.get()) return;
  LeavePanel();
  if (!home) return;
  m_joinedPanel = home;
  home->m_widgets.emplace_back(this);
  home->m_sorted = false;
}

void Widget::LeavePanel() {
  // The link is cleared even if the panel is already gone. Erasing keeps the others in order, so
  // the list needs no new sorting.
  if (WidgetPanel* home = std::exchange(m_joinedPanel, {}).get()) {
    std::erase_if(home->m_widgets, [this](const WeakRef<Widget>& widget) { return widget.get() == this; });
  }
}

Ref<Texture> Widget::BuildMesh(Geometry&, float) {
  return nullptr;
}

void Widget::Draw(DrawList& list, float pixelsPerUnit) {
  const float alpha = finalAlpha();
  // Comes before the stale flag is taken, so a hidden widget keeps it and is rebuilt once it
  // shows.
  if (alpha <= 0 || m_width == 0 || m_height == 0) return;

  // A text made at scale 1 is rebuilt above 1.1 or below about 0.91; small changes between are
  // drawn with the old mesh.
  const bool rescaled = pixelsPerUnit > m_meshPixelsPerUnit * kTextRescale ||
                        pixelsPerUnit * kTextRescale < m_meshPixelsPerUnit;
  if (std::exchange(m_meshIsStale, false) || (IsText() && rescaled)) {
    m_mesh.Clear();
    m_meshTexture = BuildMesh(m_mesh, pixelsPerUnit);
    m_meshPixelsPerUnit = pixelsPerUnit;
    ++m_meshBuilds;
  }
  if (!m_meshTexture || m_mesh.empty()) return;
  // The list gets a pointer to the mesh, not a copy, so the widget and its mesh must last until
  // the list has been drawn. The final alpha replaces the colour's own in the tint.
  list.Add({.geometry = &m_mesh,
            .transform = transform()->localToWorldMatrix(),
            .texture = static_cast<Texture*>(m_meshTexture.get()),
            .tint = ToColor32(m_color.WithAlpha(alpha)),
            .snapToPixels = IsText()});
}

void Widget::Describe(ClassBuilder<Widget>& type) {
  constexpr Use kBoth = kSaved | kScript;
  type.Property("width", &Widget::width, &Widget::SetWidth, kBoth)
      .Property("height", &Widget::height, &Widget::SetHeight, kBoth)
      .Property("pivot", &Widget::pivot, &Widget::SetPivot, kBoth)
      .Property("depth", &Widget::depth, &Widget::SetDepth, kBoth)
      .Property("color", &Widget::color, &Widget::SetColor, kBoth)
      .Property("autoResizeCollider", &Widget::autoResizeCollider, &Widget::SetAutoResizeCollider, kBoth)
      .Property("alpha", &Widget::alpha, &Widget::SetAlpha)
      .Property("finalAlpha", &Widget::finalAlpha)
      .Property("localSize", &Widget::localSize)
      .Property("mainTexture", &Widget::mainTexture)
      .Property("panel", &Widget::panel, &Widget::SetPanel)
      .Method("SetDimensions", &Widget::SetDimensions)
      .Method("MakePixelPerfect", &Widget::MakePixelPerfect)
      .Method("ResizeCollider", &Widget::ResizeCollider)
      .Static("AddCollider", &AddWidgetCollider);
}

// `parent` must not be null, and `type` must be a kind of Widget, as the result is used unchecked.
Ref<Widget> AddChildWidget(const Ref<GameObject>& parent, const Class& type) {
  int depth = 0;
  WidgetPanel* panel = PeekUpwards<WidgetPanel>(parent->transform());
  if (panel && !panel->widgets().empty()) {
    // One above the panel's last widget, so after 7 comes 8; the cap prevents an overflow at the
    // largest int. It is read before the new widget is created, since that may join the same
    // panel.
    depth = std::min(panel->widgets().back().get()->depth(), std::numeric_limits<int>::max() - 1) + 1;
  }
  const auto widget = GameObject::Create(type.name(), parent->transform())->AddComponent(type).As<Widget>();
  widget->SetDepth(depth);
  return widget;
}

// An existing collider of either kind is kept, and only a newly added one is made a trigger. An
// object with just a 2D collider has it fitted too, but the result is then null.
Ref<BoxCollider> AddWidgetCollider(const Ref<GameObject>& object) {
  if (!object) return nullptr;
  if (!object->GetComponent<BoxCollider>() && !object->GetComponent<BoxCollider2D>()) {
    object->AddComponent<BoxCollider>()->SetTrigger(true);
  }
  if (const auto widget = object->GetComponent<Widget>()) {
    widget->SetAutoResizeCollider(true);
    widget->ResizeCollider();
  } else {
    // Without a widget of its own, the object gets a collider around all widgets below it. This is
    // done once and does not follow their later changes.
    WidgetBounds content(*object->transform());
    for (const auto& child : object->GetComponentsInChildren<Widget>()) content.Add(*child);
    FitCollider(*object, content.bounds().center, content.bounds().size);
  }
  return object->GetComponent<BoxCollider>();
}

}  // namespace engine
