/*
 * Turns a value from 0 to 1 into a thumb position on the track, and a touch on the track back into
 * a value. ThumbTravel gives both directions the same two end points. SetValue reports a change
 * through onChange, while ShowValue moves the thumb silently, so a scroll view can update its bar
 * without being called back.
 */
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/touch_camera.h"

namespace engine {

void WidgetScrollBar::SetValue(float value) {
  // Compared after clamping, so 1.2 on a bar already at 1 reports nothing.
  if (Clamp01(value) == m_value) return;
  ShowValue(value);
  if (isAwake()) onChange();
}

void WidgetScrollBar::ShowValue(float value) {
  m_value = Clamp01(value);
  if (!track || !thumb || !isAwake()) return;
  const auto [start, end] = ThumbTravel();
  // The thumb is placed by the centre of its rectangle, which may lie away from its transform's
  // position.
  const Vector3 center = track->transform()->TransformPoint({Lerp(start, end, m_value), 0});
  thumb->transform()->SetPosition(center -
                                  thumb->transform()->TransformVector({thumb->localRect().center(), 0}));
}

// The thumb's centre stays half a thumb from the ends: a 200 x 20 track with a 40 x 20 thumb gives
// -80 to 80 about its centre. A track taller than wide starts at the top.
std::pair<Vector2, Vector2> WidgetScrollBar::ThumbTravel() const {
  const Rect area = track->localRect();
  const Vector2 slack = (area.size() - (thumb ? thumb->localSize() : Vector2())) / 2.f;
  const Vector2 toStart = area.width >= area.height ? Vector2(-slack.x, 0) : Vector2(0, slack.y);
  return {area.center() + toStart, area.center() - toStart};
}

void WidgetScrollBar::OnPress(bool pressed) {
  if (pressed) FollowTouch();
}

void WidgetScrollBar::FollowTouch() {
  const auto camera = TouchCamera::mainCamera();
  const auto touch = TouchCamera::currentTouch();
  if (!enabled() || !track || !camera || !touch) return;
  const Transform& space = *track->transform();
  const Vector2 point = space.InverseTransformPoint(ScreenPointOnPlane(*camera, touch->position, space));
  const auto [start, end] = ThumbTravel();
  // Projects the touch onto the travel: from -80 to 80, a touch at 40 gives 0.75. SetValue clamps
  // touches beyond the ends.
  if (start != end) SetValue(glm::dot(point - start, end - start) / glm::dot(end - start, end - start));
}

void WidgetScrollBar::Describe(ClassBuilder<WidgetScrollBar>& type) {
  type.Field("track", &WidgetScrollBar::track)
      .Field("thumb", &WidgetScrollBar::thumb)
      .Property("value", &WidgetScrollBar::value, &WidgetScrollBar::SetValue, kSaved | kScript)
      .Event("onChange", &WidgetScrollBar::onChange)
      .Method("OnPress", &WidgetScrollBar::OnPress, kInternal)
      .Method("OnDrag", &WidgetScrollBar::FollowTouch, kInternal);
}

}  // namespace engine
