// How a `DragObject` moves: the press effect, the drag steps, the go-back and the removal.

#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/tween/tweens.h"
#include "toolkit/scene/drag/drag_object.h"
#include "toolkit/scene/widgets/nexo_tools.h"

namespace playpen {

using engine::TouchCamera;
namespace tween = engine::tween;

namespace {

// Shared by all the tweens started here, so that one `Kill` on the transform reaches the press
// effect, the smooth follow and the go-back alike.
constexpr auto kRegistry = engine::TweenRegistry::Drag;
constexpr float kFollowSeconds = 0.15f;
constexpr float kSmallestDivisor = 0.0000001f;
/// Farther than this from its start position, the object has been caught on its way back and is not lifted.
constexpr float kAtHomeDistance = 0.1f;
constexpr std::string_view kDragSurface = "DragObjectCollider";

// Empty without a current touch or a camera, so callers treat both cases as a miss.
std::vector<engine::RaycastHit> HitsUnderTouch(const Ref<engine::Camera>& camera) {
  const auto touch = TouchCamera::currentTouch();
  if (!touch || !camera) return {};
  return engine::Physics::RaycastAll(camera->ScreenPointToRay(touch->position));
}

bool IsDragSurface(const GameObject& object) {
  return object.name() == kDragSurface || engine::Layers::LayerToName(object.layer()) == kDragSurface;
}

}  // namespace

void DragObject::SetOnDragDeltaScale2D(Vector2 scale) {
  // Steps are divided by this value, and 0 / 0 would turn the position into NaN. A scale of (2, 0)
  // is stored as (2, 0.0000001).
  m_onDragDeltaScale2D = {scale.x == 0 ? kSmallestDivisor : scale.x,
                          scale.y == 0 ? kSmallestDivisor : scale.y};
}

void DragObject::SaveCurrentTransform() {
  StartPos = transform()->localPosition();
  StartRotation = transform()->localRotation();
  StartScale = transform()->localScale();
}

void DragObject::CompleteDragTweens() {
  // Completing a go-back runs `FinishGoBack` and so raises `OnGoBack`; callers must check `IsGone`
  // before they touch the object again.
  tween::Kill(transform(), true, kRegistry);
}

void DragObject::IncreaseZorder(const Ref<GameObject>& go, bool isPositive) {
  if (!go || TouchIncreaseZorder == 0) return;
  // Lowering uses the value of `TouchIncreaseZorder` at that time, so changing it between press
  // and go-back leaves the depths shifted by the difference.
  QVNEXOTools::SetChildrenZOrder(go, isPositive ? TouchIncreaseZorder : -TouchIncreaseZorder);
  if (go == gameObject()) mRaises = std::max(0, mRaises + (isPositive ? 1 : -1));
}

void DragObject::PlayPressEffect() {
  // The parts run together and are relative to the present placement. With the defaults, a scale
  // of 1 grows to 1.05 in 0.15 seconds.
  const auto effect = tween::Sequence();
  const auto join = [&](const Ref<engine::Tween>& part) {
    effect->Join(part->SetRelative()->SetEase(TouchEffectEaseType));
  };
  const float seconds = EffectDuration / 2;
  join(tween::Scale(transform(), TouchEffectScaleBy, seconds));
  if (TouchEffectRotationBy != Vector3()) {
    join(tween::LocalRotate(transform(), TouchEffectRotationBy, seconds, engine::RotateMode::FastBeyond360));
  }
  if (glm::distance(transform()->localPosition(), StartPos) <= kAtHomeDistance) {
    join(tween::LocalMove(transform(), TouchEffectPositionBy, seconds));
  }
  effect->SetUnscaledTime(TimeScaleIndependentUpdate)->SetRegistry(kRegistry);
}

void DragObject::MoveInUi(Vector2 delta) {
  // Only a smooth drag uses the size of the step: (10, 4) with a scale of (2, 1) moves its target
  // by (5, 4). A direct drag places the object from the finger's position, which leaves no error
  // to build up.
  const Vector2 step = delta / m_onDragDeltaScale2D;
  if (step == Vector2()) return;
  if (IsSmoothMove) {
    mRealPosition += Vector3(step, 0);
    tween::LocalMove(transform(), mRealPosition, kFollowSeconds)->SetRegistry(kRegistry);
  } else if (const auto ui = TouchCamera::mainCamera()) {
    transform()->SetPosition(ui->ScreenToWorldPoint({TouchCamera::currentTouch()->position, 0}) - TouchDis);
  }
}

void DragObject::MoveInWorld() {
  const auto point = CalculateTouchPointInWorld();
  // Off the surface the last point is kept, so the step after the finger's return covers the whole
  // gap.
  if (!point) return;
  const Vector3 step = (*point - std::exchange(mDrag3DObjectLastPosInWorld, *point)) * mScaleFactor;
  if (IsSmoothMove) {
    mRealPosition += step;
    tween::Move(transform(), mRealPosition, kFollowSeconds)->SetRegistry(kRegistry);
  } else {
    transform()->SetPosition(transform()->position() + step);
  }
}

std::optional<Vector3> DragObject::CalculateTouchPointInWorld() const {
  for (const auto& hit : HitsUnderTouch(engine::Camera::main())) {
    // The object itself usually lies under the finger, so its own collider is passed over even if
    // it is named like a surface.
    if (hit.gameObject() != gameObject() && IsDragSurface(*hit.gameObject())) return hit.point;
  }
  return std::nullopt;
}

// An object in front of the surface moves less than the point behind it, and so stays under the finger.
void DragObject::CalcGameObjectScaleFactorIn3D() {
  const auto point = CalculateTouchPointInWorld();
  mDrag3DObjectLastPosInWorld = point.value_or(Vector3());
  // A drag that begins off every surface keeps the factor 0, and the object stays put until the
  // factor is measured again.
  mScaleFactor = 0;
  if (!point) return;
  const Vector3 eye = engine::Camera::main()->transform()->position();
  // With the object 10 units from the camera and the surface point 20, the factor is 0.5: the
  // point moves 4 and the object 2. An object behind the surface is held to 1. The main camera
  // exists here, as no point is found without it.
  mScaleFactor = std::min(1.0f, glm::distance(transform()->position(), eye) / glm::distance(*point, eye));
}

Vector3 DragObject::CalcHitPosInWorld() const {
  const auto hits = HitsUnderTouch(camera());
  // Zero may mean a miss or a hit at the origin. Unlike the drag, this counts any collider, the
  // object's own included.
  return hits.empty() ? Vector3() : hits.front().point;
}

void DragObject::AfterRelease(bool takenOver) {
  // A release that was taken over ends here with its tweens untouched, unless rotation and scale
  // are still to go back.
  if (takenOver && !(OnTouchBegin && NotGoBackRecoverScaleWithAngle)) return;
  // A smooth follow stops where it is; a go-back must reach its end, or the object would wait for it for
  // ever.
  tween::Kill(transform(), !IsSmoothMove || !mIsGobackEnd, kRegistry);
  // The answer of `OnTouchEnd` becomes `withOutPostion`, so a dropped object keeps its place while
  // it turns and scales back.
  if (!NotGoBack && !IsGone()) GoBack(true, takenOver);
}

void DragObject::GoBack(float duration, float delay, bool isRemoveEf, bool withOutPostion) {
  CompleteDragTweens();
  if (IsGone()) return;
  // Set after the earlier tweens are completed, since finishing an older go-back sets it to true.
  // It already holds during the delay.
  mIsGobackEnd = false;
  if (isRemoveEf) RemoveEventFocus();
  const auto way = tween::Sequence();
  if (!withOutPostion) way->Join(tween::LocalMove(transform(), StartPos, duration));
  way->Join(tween::LocalRotateTo(transform(), engine::Normalized(StartRotation), duration))
      ->Join(tween::Scale(transform(), StartScale, duration))
      ->SetDelay(delay)
      ->SetUnscaledTime(TimeScaleIndependentUpdate || GoBackTimeScaleIndependentUpdate)
      ->SetRegistry(kRegistry)
      ->OnComplete({this, &DragObject::FinishGoBack});
}

void DragObject::FinishGoBack() {
  // A second finger's release sends the object back twice, which must not sink it below its neighbours.
  if (mRaises > 0) IncreaseZorder(gameObject(), false);
  // Set before the event, so that a subscriber can start another go-back without having its state
  // overwritten.
  mIsGobackEnd = true;
  OnNotifyGoBack();
}

void DragObject::RemoveSelf(Vector3 offset) {
  RemoveEventFocus();
  // A disabled object refuses touches, so no finger can grab it while it fades.
  SetEnabled(false);
  tween::LocalMove(transform(), transform()->localPosition() + offset, EffectDuration)
      ->SetEase(engine::Ease::Linear)
      ->SetUnscaledTime(TimeScaleIndependentUpdate)
      ->SetRegistry(kRegistry);
  QVNEXOTools::FadeOutChildren(gameObject(), EffectDuration, false, true);
  Destroy(gameObject(), EffectDuration);
}

}  // namespace playpen
