/*
 * Moves the content by its anchored position, from a finger while one drags and from `Coast`
 * otherwise. Limits are worked out in the viewport's space: `ContentArea` measures the content
 * there, and `WayBack` turns that into the move still missing after a planned shift. `OnDrag` and
 * `Coast` apply this correction according to the movement type. `LateUpdate` runs after either,
 * compares the position with the last one it saw, and derives the velocity and the change event
 * from the difference. That velocity is what `Coast` uses up once the finger has gone.
 */
#include "engine/canvas/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kRestingSpeed = 1;  // Units a second.
constexpr float kRestingDistance = 0.1f;
constexpr float kRoundingError = 0.01f;
constexpr float kSpeedSmoothing = 20;  // How quickly, per second, the velocity follows the finger.
constexpr float kStretchiness = 0.55f;
constexpr float kShortestSpring = 1e-3f;  // Seconds.

/// How far the content follows a pull past its end: ever less, and never by more than the viewport's size.
float Stretch(float pull, float viewSize) {
  // Also catches NaN, and keeps the division below from meeting a size of 0.
  if (!(viewSize > 0)) return 0;
  return std::copysign(viewSize * (1 - 1 / (std::abs(pull) * kStretchiness / viewSize + 1)), pull);
}

/// One step of a critically damped spring that is `away` from rest. Answers how far away it is afterwards.
float Spring(float away, float& speed, float smoothSeconds, float seconds) {
  const float stiffness = 2 / std::max(smoothSeconds, kShortestSpring);
  const float decay = std::exp(-stiffness * seconds);
  const float push = (speed + stiffness * away) * seconds;
  speed = (speed - stiffness * push) * decay;
  const float next = (away + push) * decay;
  // Close to rest, or past it, the spring ends at exactly 0 with no speed, so that it does not
  // creep or swing for ever.
  if (std::abs(next) > kRestingDistance && next * away > 0) return next;
  speed = 0;
  return 0;
}

}  // namespace

Rect ScrollRect::ContentArea() const {
  const Ref<RectTransform> view = viewRect();
  // Starts inside out, so that the first corner replaces both limits.
  Vector2 min(std::numeric_limits<float>::max());
  Vector2 max = -min;
  // Through local values where it can, since a panel that is still popping open has a scale of 0.
  const Matrix4 toView =
      content->parent() == view
          ? ComposeMatrix(content->localPosition(), content->localRotation(), content->localScale())
          : view->worldToLocalMatrix() * content->localToWorldMatrix();
  for (Vector2 corner : {content->rect().min(), content->rect().max()}) {
    const Vector2 inView = MultiplyPoint(toView, {corner, 0});
    min = glm::min(min, inView);
    max = glm::max(max, inView);
  }
  // Content smaller than the viewport is padded around its pivot, which leaves it nothing to
  // scroll. If 40 are lacking and the pivot is 0.25, 10 go below and 30 above.
  const Vector2 lacking = glm::max(view->rect().size() - (max - min), 0.f);
  return Rect::FromCorners(min - lacking * content->pivot(), max + lacking * (1.f - content->pivot()));
}

Vector2 ScrollRect::WayBack(Vector2 shift) const {
  if (movementType == ScrollRectMovement::Unrestricted) return {};
  const Rect view = viewRect()->rect();
  const Rect area = ContentArea();
  // As the area is never smaller than the viewport, at most one of the two terms counts on an
  // axis, rounding aside. For a view of 0 to 100, an area of -50 to 150 and a shift of 70, the
  // answer is -20.
  const Vector2 way =
      glm::min(view.min() - area.min() - shift, 0.f) + glm::max(view.max() - area.max() - shift, 0.f);
  // Differences below the rounding error count as none, or the spring would keep starting again on
  // content at rest.
  return way * Axes() * glm::step(kRoundingError, glm::abs(way));
}

Vector2 ScrollRect::normalizedPosition() const {
  if (!content) return {};
  const Rect view = viewRect()->rect();
  const Rect area = ContentArea();
  // With a view of 0 to 100 and an area of -50 to 150, 100 are hidden and 50 of them lie below,
  // which gives 0.5. A hidden length within the rounding error becomes 0, so that noise is not
  // used as a divisor.
  const Vector2 hidden = area.size() - view.size();
  return SafeDivide({view.min() - area.min(), 0}, {hidden * glm::step(kRoundingError, hidden), 0});
}

// The inverse of `normalizedPosition`, without limiting the position to 0 to 1. The event is left
// to the next `LateUpdate`, which notices the move.
void ScrollRect::SetNormalizedPosition(Vector2 position) {
  if (!content) return;
  const Rect view = viewRect()->rect();
  const Rect area = ContentArea();
  const Vector2 wantedMin = view.min() - position * (area.size() - view.size());
  content->SetAnchoredPosition(content->anchoredPosition() + (wantedMin - area.min()) * Axes());
  // Otherwise leftover speed would carry the content away from the place just set.
  StopMovement();
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) {
  // A press halts coasting content, but a second finger must not wipe the velocity of a drag that
  // is under way.
  if (!m_dragger) StopMovement();
}

void ScrollRect::OnBeginDrag(const PointerEventData& event) {
  const auto local = viewRect()->ScreenPointToLocalPoint(event.position, event.pressEventCamera);
  // The first finger keeps the drag until it ends; others are ignored.
  if (m_dragger || !content || !local) return;
  m_dragger = event.pointerId;
  m_pointerAtStart = *local;
  m_contentAtStart = content->anchoredPosition();
  // Velocity is then measured from where the drag starts.
  m_lastPosition = m_contentAtStart;
}

void ScrollRect::OnDrag(const PointerEventData& event) {
  const auto local = viewRect()->ScreenPointToLocalPoint(event.position, event.pressEventCamera);
  if (m_dragger != event.pointerId || !content || !local) return;
  // Reckoned from the start of the drag and not from the previous event, so that the stretch
  // applied below does not add up from event to event.
  const Vector2 shift = (m_contentAtStart + *local - m_pointerAtStart - content->anchoredPosition()) * Axes();
  const Vector2 back = WayBack(shift);
  Vector2 position = content->anchoredPosition() + shift + back;
  if (movementType == ScrollRectMovement::Elastic) {
    const Rect view = viewRect()->rect();
    // `back` points against the pull, so subtracting its stretch puts the content out on the
    // pulled side. A `back` of -20 in a viewport of 100 leaves it about 9.9 past its end.
    position -= Vector2(Stretch(back.x, view.width), Stretch(back.y, view.height));
  }
  content->SetAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData& event) {
  if (m_dragger == event.pointerId) m_dragger.reset();
}

void ScrollRect::OnDisable() {
  // A dragger left behind would make `OnBeginDrag` refuse every finger until that pointer's drag
  // ended.
  m_dragger.reset();
  StopMovement();
}

void ScrollRect::LateUpdate() {
  const float seconds = Time::unscaledDeltaTime();
  // A paused or first frame may last no time, and the velocity below divides by it.
  if (!content || !(seconds > 0)) return;
  // Comes before the position is read, so that coasting raises the event in the same frame.
  if (!m_dragger) Coast(seconds);

  const Vector2 position = content->anchoredPosition();
  // The first time there is no last position, which counts as not having moved.
  const Vector2 moved = position - std::exchange(m_lastPosition, position).value_or(position);
  // A blend over several frames evens out jittery touches, and lets the velocity die down when the
  // finger rests before lifting. At 60 frames a second it closes a third of the gap each frame.
  if (m_dragger && inertia) velocity = Lerp(velocity, moved / seconds, seconds * kSpeedSmoothing);
  if (moved != Vector2()) onValueChanged(normalizedPosition());
}

void ScrollRect::Coast(float seconds) {
  const Vector2 back = WayBack();
  Vector2 shift;
  for (int axis = 0; axis < 2; ++axis) {
    float& speed = velocity[axis];
    // Springing back works without inertia too, and takes over the speed the content arrives with.
    if (movementType == ScrollRectMovement::Elastic && back[axis] != 0) {
      shift[axis] = back[axis] + Spring(-back[axis], speed, elasticity, seconds);
    } else {
      // The power makes the slowing independent of the frame rate: at 0.135, two steps of half a
      // second each leave 0.367, together 0.135. An axis that does not scroll loses its speed at
      // once.
      speed *= inertia ? std::pow(Clamp01(decelerationRate), seconds) * Axes()[axis] : 0;
      if (std::abs(speed) < kRestingSpeed) speed = 0;
      shift[axis] = speed * seconds;
    }
  }
  if (movementType == ScrollRectMovement::Clamped) {
    const Vector2 stop = WayBack(shift);
    shift += stop;
    // Only the axis that hit its end stops; the other coasts on.
    velocity *= Vector2(stop.x == 0, stop.y == 0);
  }
  content->SetAnchoredPosition(content->anchoredPosition() + shift);
}

void ScrollRect::Describe(ClassBuilder<ScrollRect>& type) {
  type.Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("velocity", &ScrollRect::velocity, kScript)
      .Property("normalizedPosition", &ScrollRect::normalizedPosition, &ScrollRect::SetNormalizedPosition)
      .Event("onValueChanged", &ScrollRect::onValueChanged)
      .Method("StopMovement", &ScrollRect::StopMovement);
}

}  // namespace engine
