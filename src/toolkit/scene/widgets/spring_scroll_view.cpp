/*
 * Scrolls a grid of items by letting it chase a pull point, the place where the centre of the
 * content should be. Items pass their presses and drags to the view, which only moves the pull
 * point; Update then closes part of the gap each frame. One touch at a time holds the view, and
 * its id is kept until release. Refresh must run before scrolling works, and again when items
 * change.
 */
#include "toolkit/scene/widgets/spring_scroll_view.h"

#include <algorithm>

#include "engine/widgets/touch_camera.h"

namespace playpen {

using namespace engine;

namespace {

constexpr const char* kGridName = "lsv__Grid";

/// Along one axis: closes a gap at one edge of the container as far as the content sticks out at the other.
float Restricted(float pull, float contentSize, float containerSize) {
  // With a container of 400 and content of 1000, a pull of -400 puts the content at -900 to 100.
  // The gap on the high side is 100, so the result is -300 and the edges meet at 200. Content of
  // 300 at -100 sticks out by 50 and moves just that far, to -50, without being centred.
  const float edge = containerSize / 2;
  const float low = pull - contentSize / 2;
  const float high = pull + contentSize / 2;
  if (pull < 0 && low < -edge && high < edge) return pull + std::min(-edge - low, edge - high);
  if (pull >= 0 && low > -edge && high > edge) return pull - std::min(low + edge, high - edge);
  return pull;
}

}  // namespace

void KXScrollview::Refresh() {
  // Comes first, since measuring reads the grid that this finds or creates.
  FixedGrid();
  ResetSubGridSize();
}

void KXScrollview::FixedGrid() {
  const auto grid = transform()->Find(kGridName);
  mSubGrid = grid ? grid->gameObject() : GameObject::Create(kGridName, transform());
}

// Measures between the items' positions, so their own sizes do not count. The positions are
// relative to each item's parent, and so agree only for items directly under the grid.
void KXScrollview::ResetSubGridSize() {
  std::optional<Bounds> span;
  for (const auto& item : mSubGrid->GetComponentsInChildren<KXScrollviewDragItem>()) {
    const Vector3 position = item->transform()->localPosition();
    // Starts at the first item, as an empty box would take in the origin too. Items at 100 and 300
    // give size 200 and centre 200.
    if (!span) span = Bounds{position, {}};
    span->Encapsulate(position);
  }
  mSubGridSize = span.value_or(Bounds{}).size;
  // Pulling to the offset brings the grid itself back to its local zero.
  mPullPoint = mSubGridOffset = span.value_or(Bounds{}).center;
}

Vector2 KXScrollview::ContentCenter() const {
  return Vector2(mSubGrid->transform()->localPosition()) + mSubGridOffset;
}

void KXScrollview::Update() {
  // The held item was destroyed, or its touch taken away, so no release will come.
  if (mTouchId && !TouchCamera::IsHolding(*mTouchId)) LetGo();
  if (!mSubGrid) return;
  const float rate = mIsAutoScroll ? AutoSpring : Spring;
  // A rate of 5 and a frame of 0.02 s close a tenth of the gap. The clamp keeps a long frame from
  // overshooting.
  const Vector2 step = (mPullPoint - ContentCenter()) * Clamp01(Time::deltaTime() * rate);
  const Ref<Transform> grid = mSubGrid->transform();
  grid->SetLocalPosition(grid->localPosition() + Vector3(step, 0));
  // Raised every frame once there is a grid, with a step of zero at rest.
  OnScrolling(this, step);
}

void KXScrollview::Press(bool pressed) {
  const auto touch = TouchCamera::currentTouch();
  if (!touch) return;
  if (pressed && !mTouchId && mSubGrid) {
    mLastPos = CalcHitLocalPosition(touch->position);
    mTouchId = touch->id;
    // Drops what is left of an earlier glide, so the content stops under the finger.
    mPullPoint = ContentCenter();
    mIsAutoScroll = false;
    mLastMoveDir = {};
  } else if (!pressed && mTouchId == touch->id) {
    LetGo();
  }
}

void KXScrollview::LetGo() {
  // Inertia is added before the restriction, so a fast throw cannot end beyond the limits.
  mPullPoint += mLastMoveDir * Inertia;
  RestrictPullPoint();
  mIsAutoScroll = true;
  mTouchId.reset();
}

void KXScrollview::Drag() {
  if (mTouchId != TouchCamera::currentTouchID()) return;
  const Vector2 point = CalcHitLocalPosition(TouchCamera::currentTouch()->position);
  // Stores the new point while taking the difference from the old one.
  mLastMoveDir = (point - std::exchange(mLastPos, point)) * DragScale;
  mPullPoint += mLastMoveDir;
}

void KXScrollview::RemoveEventFocus() {
  auto touch = TouchCamera::currentTouch();
  // Outside a touch message there is no current touch, so the held one is found by its id.
  if (!touch && mTouchId) touch = TouchCamera::FindTouch(*mTouchId);
  if (touch) touch->DropFocus();
  // Unlike LetGo, this adds no inertia and leaves mIsAutoScroll as it is.
  mTouchId.reset();
  RestrictPullPoint();
}

void KXScrollview::RestrictPullPoint() {
  for (const int axis : {0, 1}) {
    mPullPoint[axis] = Restricted(mPullPoint[axis], mSubGridSize[axis], ContainerSize[axis]);
  }
}

void KXScrollview::MoveToTop() {
  // Works along x and lines up the low edges: content of 1000 in 400 gives 300, so it starts at
  // -200, as the container does.
  mPullPoint.x = (mSubGridSize.x - ContainerSize.x) / 2;
}

void KXScrollview::MoveToBottom() {
  // The mirror case: -300 puts the high edges together at 200.
  mPullPoint.x = (ContainerSize.x - mSubGridSize.x) / 2;
}

Vector2 KXScrollview::CalcHitLocalPosition(Vector2 screenPos) const {
  const Ref<Camera> camera = Camera::main() ? Camera::main() : TouchCamera::mainCamera();
  // Meets the view's own plane and then goes to local space, so drags have the same units as the
  // pull point.
  return transform()->InverseTransformPoint(ScreenPointOnPlane(*camera, screenPos, *transform()));
}

void KXScrollview::Describe(ClassBuilder<KXScrollview>& type) {
  type.Event("OnScrolling", &KXScrollview::OnScrolling)
      .Field("ContainerSize", &KXScrollview::ContainerSize)
      .Field("Spring", &KXScrollview::Spring)
      .Field("AutoSpring", &KXScrollview::AutoSpring)
      .Field("Inertia", &KXScrollview::Inertia)
      .Field("DragScale", &KXScrollview::DragScale)
      .Method("Refresh", &KXScrollview::Refresh)
      .Method("RemoveEventFocus", &KXScrollview::RemoveEventFocus)
      .Method("MoveToTop", &KXScrollview::MoveToTop)
      .Method("MoveToBottom", &KXScrollview::MoveToBottom);
}

void KXScrollviewDragItem::Start() {
  // Looked up once, from the parent upwards, so an item must be under its view before it starts.
  // Without a view, its touches are ignored.
  const auto parent = transform()->parent();
  ScrollView = parent ? parent->GetComponentInParent<KXScrollview>() : nullptr;
}

void KXScrollviewDragItem::OnPress(bool pressed) {
  if (ScrollView) ScrollView->Press(pressed);
}

void KXScrollviewDragItem::OnDrag() {
  if (ScrollView) ScrollView->Drag();
}

void KXScrollviewDragItem::Describe(ClassBuilder<KXScrollviewDragItem>& type) {
  type.Field("ScrollView", &KXScrollviewDragItem::ScrollView)
      .Method("OnPress", &KXScrollviewDragItem::OnPress, kInternal)
      .Method("OnDrag", &KXScrollviewDragItem::OnDrag, kInternal);
}

}  // namespace playpen
