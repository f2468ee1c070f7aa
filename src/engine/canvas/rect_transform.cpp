/*
 * Keeps a rectangle placed by its anchors within the parent's rectangle. The setters store a value
 * and call `Place`, which derives the local position and then, in `Resize`, the rectangle; a
 * changed rectangle places the children again. A local position set directly takes the opposite
 * way and yields a new anchored position. The remaining methods convert between the screen and the
 * rectangle's plane, and register the class and the anchor names.
 */
#include "engine/canvas/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas.h"

namespace engine {
namespace {

struct AnchorPair {
  const char* name;
  RectAnchor anchor;
  Vector2 min;
  Vector2 max;
};

// Read in both directions and for registration, so a new enumerator needs a row here, with a pair
// of its own. `Custom` has none.
constexpr AnchorPair kAnchorPairs[] = {
    {"Center", RectAnchor::Center, {0.5f, 0.5f}, {0.5f, 0.5f}},
    {"Left", RectAnchor::Left, {0, 0.5f}, {0, 0.5f}},
    {"Right", RectAnchor::Right, {1, 0.5f}, {1, 0.5f}},
    {"Top", RectAnchor::Top, {0.5f, 1}, {0.5f, 1}},
    {"Bottom", RectAnchor::Bottom, {0.5f, 0}, {0.5f, 0}},
    {"TopLeft", RectAnchor::TopLeft, {0, 1}, {0, 1}},
    {"TopRight", RectAnchor::TopRight, {1, 1}, {1, 1}},
    {"BottomLeft", RectAnchor::BottomLeft, {0, 0}, {0, 0}},
    {"BottomRight", RectAnchor::BottomRight, {1, 0}, {1, 0}},
    {"Stretch", RectAnchor::Stretch, {0, 0}, {1, 1}},
    {"StretchWidth", RectAnchor::StretchWidth, {0, 0.5f}, {1, 0.5f}},
    {"StretchHeight", RectAnchor::StretchHeight, {0.5f, 0}, {0.5f, 1}},
    {"StretchLeft", RectAnchor::StretchLeft, {0, 0}, {0, 1}},
    {"StretchRight", RectAnchor::StretchRight, {1, 0}, {1, 1}},
    {"StretchTop", RectAnchor::StretchTop, {0, 1}, {1, 1}},
    {"StretchBottom", RectAnchor::StretchBottom, {0, 0}, {1, 0}},
};

}  // namespace

Ref<RectTransform> RectTransform::Of(const Ref<GameObject>& object) {
  const auto present = object->transform().As<RectTransform>();
  return present ? present : object->AddComponent<RectTransform>();
}

RectAnchor RectTransform::anchor() const {
  const auto* found = std::ranges::find_if(kAnchorPairs, [this](const AnchorPair& pair) {
    // The comparison is exact: an anchor of 0.499 instead of 0.5 makes the pair `Custom`.
    return pair.min == m_anchorMin && pair.max == m_anchorMax;
  });
  return found == std::end(kAnchorPairs) ? RectAnchor::Custom : found->anchor;
}

void RectTransform::SetAnchor(RectAnchor anchor) {
  const auto* pair = std::ranges::find(kAnchorPairs, anchor, &AnchorPair::anchor);
  // `Custom` ends here and leaves the anchors as they are.
  if (pair == std::end(kAnchorPairs)) return;
  m_anchorMin = pair->min;
  m_anchorMax = pair->max;
  // For `StretchWidth` the factor is (0, 1), so the initial size of (100, 100) becomes (0, 100):
  // as wide as the parent and 100 high.
  if (!m_sizeWasGiven) m_sizeDelta *= 1.f - (pair->max - pair->min);
  Place();
}

void RectTransform::SetSizeDelta(Vector2 delta) {
  // Set even if the size stays the same, so that a later `SetAnchor` keeps it.
  m_sizeWasGiven = true;
  Change(m_sizeDelta, delta);
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
  // The size goes first, because the position is worked out from it. Offsets of 10 and -10 give a
  // size delta of -20 and, with the pivot in the middle, a position of 10 - 10 = 0.
  SetSizeDelta(max - min);
  SetAnchoredPosition(min + m_sizeDelta * m_pivot);
}

void RectTransform::Change(Vector2& value, Vector2 to) {
  if (std::exchange(value, to) != to) Place();
}

Rect RectTransform::AnchorBox() const {
  const auto around = parent().As<RectTransform>();
  // Under a parent without a rectangle the box is empty, and `sizeDelta` alone is the size.
  if (!around) return {};
  const Rect& area = around->m_rect;
  // In a parent from -200 to 200, anchors of 0.25 and 0.75 give a box from -100 to 100.
  return Rect::FromCorners(area.min() + area.size() * m_anchorMin, area.min() + area.size() * m_anchorMax);
}

Vector2 RectTransform::AnchorPoint() const {
  const Rect box = AnchorBox();
  return box.min() + box.size() * m_pivot;
}

void RectTransform::Place() {
  // Anchors govern x and y only; z is kept.
  PlaceLocally({AnchorPoint() + m_anchoredPosition, localPosition().z});
  Resize();
}

void RectTransform::Resize() {
  const Vector2 size = AnchorBox().size() + m_sizeDelta;
  // The pivot is the origin: a size of (100, 40) with a pivot of (0.5, 0) begins at (-50, 0).
  const Rect area{-size.x * m_pivot.x, -size.y * m_pivot.y, size.x, size.y};
  // Children depend on this rectangle, not on where it lies, so a mere move stops here. Otherwise
  // each child's `Place` resizes it in turn, and the change travels down.
  if (std::exchange(m_rect, area) == area) return;
  for (int i = 0; i < childCount(); ++i) {
    if (const auto child = GetChild(i).As<RectTransform>()) child->Place();
  }
}

void RectTransform::OnLocalPositionSet() {
  // The inverse of `Place`: the position stands and the distance from the anchors is adjusted to
  // it.
  m_anchoredPosition = Vector2(localPosition()) - AnchorPoint();
  Resize();
}

// Under a later parent the anchored position holds, and the local position follows from the new
// rectangle.
void RectTransform::OnAttached() {
  // The first time, it takes the place of a plain transform and stays where that was.
  std::exchange(m_wasAttached, true) ? Place() : OnLocalPositionSet();
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  return {TransformPoint({m_rect.x, m_rect.y, 0}), TransformPoint({m_rect.x, m_rect.yMax(), 0}),
          TransformPoint({m_rect.xMax(), m_rect.yMax(), 0}), TransformPoint({m_rect.xMax(), m_rect.y, 0})};
}

std::optional<Vector2> RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint,
                                                              const Ref<Camera>& camera) const {
  // On an overlay canvas world positions are screen pixels, so the ray starts at the point itself.
  const Ray ray = camera ? camera->ScreenPointToRay(screenPoint) : Ray{{screenPoint, 0}};
  const Matrix4& toWorld = localToWorldMatrix();
  // Solves origin + x * right + y * up = a point of the ray, by Cramer's rule.
  const Vector3 right = toWorld[0];
  const Vector3 up = toWorld[1];
  const Vector3 toRay = ray.origin - Vector3(toWorld[3]);
  // The product with the ray's direction removes the unknown distance along the ray. With right
  // (2, 0, 0), up (0, 2, 0), direction (0, 0, 1) and `toRay` (6, 4, 0), the whole is 4 and the
  // result (12, 8) / 4 = (3, 2).
  const auto volume = [&](Vector3 a, Vector3 b) { return glm::dot(glm::cross(a, b), ray.direction); };
  const float whole = volume(right, up);
  // Refuses zero and also values too small, infinite or not a number, before the division.
  if (!std::isnormal(whole)) return std::nullopt;
  return Vector2(volume(toRay, up), volume(right, toRay)) / whole;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint, const Ref<Camera>& camera) const {
  const auto local = ScreenPointToLocalPoint(screenPoint, camera);
  return local && m_rect.Contains(*local);
}

Vector2 RectTransform::ScreenCenter() const {
  const Vector3 center = TransformPoint({m_rect.center(), 0});
  const auto canvas = GetComponentInParent<Canvas>(true);
  const Ref<Camera> camera = canvas ? canvas->eventCamera() : nullptr;
  return camera ? camera->WorldToScreenPoint(center) : center;
}

void RectTransform::Describe(ClassBuilder<RectTransform>& type) {
  constexpr Use kBoth = kSaved | kScript;
  type.Property("anchor", &RectTransform::anchor, &RectTransform::SetAnchor, kBoth)
      .Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin, kBoth)
      .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax, kBoth)
      .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot, kBoth)
      .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta, kBoth)
      .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition,
                kBoth)
      .Property("offsetMin", &RectTransform::offsetMin, &RectTransform::SetOffsetMin, kBoth)
      .Property("offsetMax", &RectTransform::offsetMax, &RectTransform::SetOffsetMax, kBoth)
      .Property("rect", &RectTransform::rect)
      .Method("SetSize", &RectTransform::SetSize)
      .Method("ScreenCenter", &RectTransform::ScreenCenter);
}

void RegisterRectAnchor() {
  // A repeated call finds the names present and adds none twice.
  if (!ClassOf<RectAnchor>().enumerators().empty()) return;
  ClassEditor editor(ClassOf<RectAnchor>());
  editor.AddEnumerator({"Custom", static_cast<int>(RectAnchor::Custom)});
  for (const AnchorPair& pair : kAnchorPairs)
    editor.AddEnumerator({pair.name, static_cast<int>(pair.anchor)});
  editor.Publish();
}

}  // namespace engine
