/*
 * Scrolls a panel by finger, by scroll bar or by call, and brings it back when its content has
 * left its limits. Press gives one finger the hold, Drag moves the content with it, and LetGo
 * starts the coasting. LateUpdate then measures the velocity while held, runs Coast afterwards,
 * and reports the stop. Travel supplies the limits that the scroll bar, SetScrollAmount and
 * Correction share. DragScrollView passes press and drag events on to a view.
 */
#include "engine/widgets/scroll_view.h"

#include <cmath>

#include "engine/widgets/touch_camera.h"

namespace engine {
namespace {

constexpr float kOverscrollFollow = 0.5f;  ///< Of the finger's way, once the content is past its end.
constexpr float kVelocitySmoothing = 30;   ///< All rates are for each second.
constexpr float kFriction = 5;
constexpr float kOverscrollFriction = 40;
constexpr float kSlowestCoasting = 15;  ///< UI units a second.
constexpr float kSpringBackStrength = 13;
constexpr float kNoticeableGap = 0.01f;

bool IsSpringing(const Component& view) {
  const auto spring = view.GetComponent<SpringPanel>();
  return spring && spring->enabled();
}

}  // namespace

void WidgetScrollView::Awake() {
  panel();
  // SetScrollBar subscribes only when the view is awake, so a bar stored earlier is set again
  // here. It removes the old subscription first, so none is doubled.
  SetScrollBar(m_scrollBar);
}

void WidgetScrollView::OnDisable() {
  m_finger.reset();
  m_dragging = m_coasting = false;
}

void WidgetScrollView::SetScrollBar(Ref<WidgetScrollBar> bar) {
  if (m_scrollBar) m_scrollBar->onChange.Remove(this);
  m_scrollBar = std::move(bar);
  if (m_scrollBar && isAwake()) m_scrollBar->onChange.Add(this, &WidgetScrollView::OnScrollBarChanged);
}

// The view's centre when the content's top left, and then its bottom right, is aligned. Content
// 300 high about 0 in a view 100 high gives y from 100 to -100. Content smaller than the view
// swaps the two.
std::pair<Vector2, Vector2> WidgetScrollView::Travel() const {
  const Bounds content = bounds();
  const Vector2 slack = (Vector2(content.size) - panel()->viewRect().size()) / 2.f;
  const Vector2 toStart(-slack.x, slack.y);
  return {Vector2(content.center) + toStart, Vector2(content.center) - toStart};
}

Vector2 WidgetScrollView::InParentSpace(Vector2 offset) const {
  return transform()->localRotation() * (Vector3(offset, 0) * transform()->localScale());
}

// How far the panel must move to be within its limits, zero when it is. With limits of 100 and
// -100, a view centred at 130 gives 30. The min and max are needed because start and end can be in
// either order.
Vector2 WidgetScrollView::Correction() const {
  const auto [start, end] = Travel();
  const Vector2 center = panel()->viewRect().center();
  return InParentSpace((center - glm::clamp(center, glm::min(start, end), glm::max(start, end))) * Axes());
}

void WidgetScrollView::UpdateScrollBar() {
  if (!m_scrollBar) return;
  const int axis = movement == ScrollMovement::Vertical ? 1 : 0;
  const auto [start, end] = Travel();
  // With no way to travel the ratio would divide by zero, so the bar keeps its value.
  if (start[axis] == end[axis]) return;
  m_scrollBar->ShowValue((panel()->viewRect().center()[axis] - start[axis]) / (end[axis] - start[axis]));
}

void WidgetScrollView::OnScrollBarChanged() {
  const Vector2 axis = movement == ScrollMovement::Vertical ? Vector2(0, 1) : Vector2(1, 0);
  const auto [start, end] = Travel();
  Stop();
  const Vector2 offset = panel()->viewRect().center() - Lerp(start, end, m_scrollBar->value());
  // Moves the panel directly, since MoveRelative would write back to the bar that caused this.
  panel()->ScrollBy({InParentSpace(offset * axis), 0});
}

// An amount of (0, 0) shows the top left and (1, 1) the bottom right. Axes that the view does not
// scroll are left out.
void WidgetScrollView::SetScrollAmount(Vector2 amount) {
  const auto [start, end] = Travel();
  Stop();
  const Vector2 offset = panel()->viewRect().center() - (start + (end - start) * amount);
  MoveRelative({InParentSpace(offset * Axes()), 0});
}

void WidgetScrollView::MoveRelative(Vector3 offset) {
  panel()->ScrollBy(offset);
  UpdateScrollBar();
}

bool WidgetScrollView::RestrictWithinBounds(bool instant) {
  const Vector3 correction(Correction(), 0);
  if (glm::length(correction) < kNoticeableGap) return false;
  // Stop must come before Begin, because it disables the spring.
  Stop();
  if (instant) {
    MoveRelative(correction);
  } else {
    SpringPanel::Begin(gameObject(), transform()->localPosition() + correction, kSpringBackStrength);
  }
  return true;
}

// Ends coasting and springing but not a finger's hold. A pending onStoppedMoving still comes from
// LateUpdate.
void WidgetScrollView::Stop() {
  m_coasting = false;
  m_velocity = {};
  if (const auto spring = GetComponent<SpringPanel>()) spring->SetEnabled(false);
}

// Measured in the parent's space, because the panel's own space moves as it scrolls. Without a
// camera the last point is returned, which makes a step of zero.
Vector2 WidgetScrollView::FingerPoint() const {
  const auto camera = TouchCamera::mainCamera();
  if (!camera) return m_fingerPoint;
  const Vector3 point = ScreenPointOnPlane(*camera, TouchCamera::currentTouch()->position, *transform());
  const auto parent = transform()->parent();
  return parent ? parent->InverseTransformPoint(point) : point;
}

void WidgetScrollView::Press(bool pressed) {
  if (!pressed) return LetGo();
  // A second finger is ignored while one holds the view.
  if (m_finger || !isActiveAndEnabled() || !TouchCamera::currentTouch()) return;
  Stop();
  m_finger = TouchCamera::currentTouchID();
  m_fingerPoint = FingerPoint();
  m_movedInFrame = {};
}

void WidgetScrollView::Drag() {
  const int finger = TouchCamera::currentTouchID();
  if (!IsHeldBy(finger)) return;
  if (!std::exchange(m_dragging, true)) onDragStarted();
  // Checked again because a handler of onDragStarted may have ended the hold.
  if (!IsHeldBy(finger)) return;

  const Vector2 point = FingerPoint();
  Vector2 step = (point - std::exchange(m_fingerPoint, point)) * Axes();
  // A step against the correction leads further out, so it counts by half: 20 units move the
  // content 10. Within the limits the correction is zero and the step stays whole.
  if (glm::dot(Correction(), step) < 0) step *= kOverscrollFollow;
  m_movedInFrame += step;
  m_stopIsDue = true;
  MoveRelative({step, 0});
}

void WidgetScrollView::LetGo() {
  if (!std::exchange(m_finger, std::nullopt)) return;
  // Set before onDragFinished, so a handler can cancel it with Stop. A press without a drag coasts
  // too, at no speed, which lets Coast spring back content that was caught past its end.
  m_coasting = true;
  if (std::exchange(m_dragging, false)) onDragFinished();
}

void WidgetScrollView::LateUpdate() {
  const float seconds = Time::unscaledDeltaTime();
  // The touch was taken away, or its object destroyed, so no release will come.
  if (m_finger && !TouchCamera::IsHolding(*m_finger)) return LetGo();

  if (m_finger) {
    const Vector2 moved = std::exchange(m_movedInFrame, {});
    // The old velocity's share depends on the time passed, not on the frame count: at 1/60 s it
    // keeps about 61%. A finger held still therefore lets the velocity fade before release.
    if (seconds > 0) m_velocity = Lerp(moved / seconds, m_velocity, std::exp(-kVelocitySmoothing * seconds));
  } else if (m_coasting) {
    Coast(seconds);
  } else if (m_stopIsDue && !IsSpringing(*this)) {
    // Reached once after a drag, when neither coasting nor a spring is left. Drag sets the flag
    // again.
    m_stopIsDue = false;
    onStoppedMoving();
  }
}

void WidgetScrollView::Coast(float seconds) {
  m_coasting = !IsSpringing(*this);
  if (!m_coasting) return;
  // Past the end the velocity fades eight times as fast. Within the limits, 1500 units a second
  // falls to 15 in about 0.9 seconds, and then the position is checked.
  m_velocity *= std::exp(-(Correction() == Vector2() ? kFriction : kOverscrollFriction) * seconds);
  if (glm::length(m_velocity) > kSlowestCoasting) return MoveRelative({m_velocity * seconds, 0});
  m_coasting = false;
  RestrictWithinBounds(false);
}

void WidgetScrollView::Describe(ClassBuilder<WidgetScrollView>& type) {
  type.Field("movement", &WidgetScrollView::movement)
      .Property("scrollBar", &WidgetScrollView::scrollBar, &WidgetScrollView::SetScrollBar, kSaved | kScript)
      .Event("onDragStarted", &WidgetScrollView::onDragStarted)
      .Event("onDragFinished", &WidgetScrollView::onDragFinished)
      .Event("onStoppedMoving", &WidgetScrollView::onStoppedMoving)
      .Property("panel", &WidgetScrollView::panel)
      .Property("bounds", &WidgetScrollView::bounds)
      .Property("isDragging", &WidgetScrollView::isDragging)
      .Method("UpdateScrollBar", &WidgetScrollView::UpdateScrollBar)
      .Method("ResetPosition", &WidgetScrollView::ResetPosition)
      .Method("SetScrollAmount", &WidgetScrollView::SetScrollAmount)
      .Method("MoveRelative", &WidgetScrollView::MoveRelative)
      .Method("RestrictWithinBounds", &WidgetScrollView::RestrictWithinBounds)
      .Method("Stop", &WidgetScrollView::Stop)
      .Method("Press", &WidgetScrollView::Press);
}

Ref<WidgetScrollView> DragScrollView::scrollView() const {
  return m_scrollView ? m_scrollView : GetComponentInParent<WidgetScrollView>(true);
}

void DragScrollView::OnPress(bool pressed) {
  const auto view = scrollView();
  // A release passes even when this component has been disabled since the press, provided that the
  // finger holds the view.
  if (view && (pressed ? enabled() : view->IsHeldBy(TouchCamera::currentTouchID()))) view->Press(pressed);
}

void DragScrollView::OnDrag() {
  const auto view = scrollView();
  if (view && enabled()) view->Drag();
}

void DragScrollView::Describe(ClassBuilder<DragScrollView>& type) {
  // What is saved is only a view that was chosen, so that a copy looks for its own.
  type.Field("view", &DragScrollView::m_scrollView, kSaved)
      .Property("scrollView", &DragScrollView::scrollView, &DragScrollView::SetScrollView)
      .Method("OnPress", &DragScrollView::OnPress, kInternal)
      .Method("OnDrag", &DragScrollView::OnDrag, kInternal);
}

}  // namespace engine
