// The touch: who holds the object, and which events are raised. `drag_object_motion.cpp` moves it.

#include "toolkit/scene/drag/drag_object.h"

#include "engine/physics/collider_2d.h"
#include "engine/physics/mesh_collider.h"
#include "engine/widgets/widget.h"
#include "engine/widgets/widget_root.h"
#include "shell/utils/hit_tests.h"
#include "toolkit/scene/game_utils/objects.h"

namespace playpen {

using engine::TouchCamera;
using engine::WidgetRoot;

// A widget collider is added in the UI only if the object has neither a 3D collider nor a
// `BoxCollider2D`; outside the UI only the absence of a 3D collider counts. The parent at this
// moment decides which branch runs.
void DragObject::SuperAwake() {
  const bool hasCollider = static_cast<bool>(GetComponent<engine::Collider>());
  if (Is2D()) {
    if (!hasCollider && !GetComponent<engine::BoxCollider2D>()) engine::AddWidgetCollider(gameObject());
    GameUtils::EnableBehaviour<engine::BoxCollider>(gameObject(), true);
  } else if (!hasCollider) {
    gameObject()->AddComponent<engine::MeshCollider>()->SetTrigger(true);
  }
}

// The search starts at the parent, so a widget root on the object itself does not count, and an
// object without a parent is in 3D. It is asked afresh on each use, so reparenting changes how the
// object moves.
bool DragObject::Is2D() const {
  const Ref<Transform> parent = transform()->parent();
  return parent && parent->GetComponentInParent<WidgetRoot>(true);
}

Ref<engine::Camera> DragObject::camera() const {
  return Is2D() ? TouchCamera::mainCamera() : engine::Camera::main();
}

// Refusal is tested before the direction of the press: a disabled object that is released forgets
// its finger but raises no `OnTouchEnd`. A press by a second finger is ignored while the first one
// holds the object.
void DragObject::OnPress(bool isPressed) {
  if (RefusesTouches()) {
    RemoveEventFocus();
  } else if (!isPressed) {
    LetGo();
  } else if (const auto touch = TouchCamera::currentTouch(); touch && !IsTouched()) {
    Grab(*touch);
  }
}

void DragObject::Grab(const engine::WidgetTouch& touch) {
  IsClicked = true;
  mTouchID = touch.id;
  // Caught on its way back, the object keeps the same home but stays under the finger.
  const Vector3 caughtAt = transform()->position();
  // Running tweens are brought to their end before the placement is saved; otherwise a point
  // halfway back would become the new home. Caught 50 units from home, the object jumps home, has
  // that saved as its start, and is then put back under the finger. Ending a go-back raises
  // `OnGoBack`, hence the check that follows.
  CompleteDragTweens();
  if (IsGone()) return;
  SaveCurrentTransform();
  if (transform()->position() != caughtAt) transform()->SetPosition(caughtAt);
  // A drag in the UI subtracts this offset from the finger's point, so the spot that was grabbed
  // stays under the finger. With the finger at (5, 3) and the object at (4, 1) it is (1, 2);
  // moving the finger to (7, 3) then puts the object at (6, 1).
  if (const auto ui = TouchCamera::mainCamera())
    TouchDis = ui->ScreenToWorldPoint({touch.position, 0}) - caughtAt;
  IncreaseZorder(gameObject(), true);
  OnNotityPress(true);
}

void DragObject::LetGo() {
  // Must be read before the release is handled, because the go-back started there drops the focus
  // and clears `mTouchID`.
  const bool byHolder = IsHeldByCurrentTouch();
  OnNotityPress(false);
  if (byHolder && !IsGone()) OnNotifyClick();
  mTouchID = TouchCamera::kNoTouch;
}

void DragObject::OnNotityPress(bool isPressed) {
  if (!isPressed) {
    const bool takenOver = Raise(OnTouchEnd);
    if (!IsGone()) AfterRelease(takenOver);
    return;
  }
  if (CanDragMove && !Is2D()) CalcGameObjectScaleFactorIn3D();
  // The event comes first in the condition, so subscribers hear of the press even when
  // `NoTouchEffect` is set.
  if (!Raise(OnTouchBegin) && !NoTouchEffect && !IsGone()) PlayPressEffect();
}

void DragObject::OnNotifyClick() {
  const auto touch = TouchCamera::currentTouch();
  if (!touch || !OnClick || !IsClicked) return;
  // The finger may have left the object since the press, so the point of release is tested against
  // it again.
  if (QVUtils::IsScreenPointHitGameObject(touch->position, gameObject(), camera(), true)) Raise(OnClick);
}

void DragObject::OnDragStart() {
  if (!IsHeldByCurrentTouch()) return;
  if (RefusesTouches()) {
    RemoveEventFocus();
  } else if (mIsGobackEnd) {
    // Ends the press effect at once, so that the drag starts from a settled placement instead of
    // competing with the tween.
    CompleteDragTweens();
    OnNotifyDragStart();
  }
}

void DragObject::OnNotifyDragStart() {
  // Measured again after the press, since the finger and the object may both have moved; the first
  // step then counts from the present point.
  if (CanDragMove && !Is2D()) CalcGameObjectScaleFactorIn3D();
  Raise(OnMoveBegin);
  // Read after `OnMoveBegin`, so a subscriber's change of placement is kept, while a target it
  // gave to `SetRealPos` is overwritten.
  if (IsSmoothMove && !IsGone())
    mRealPosition = Is2D() ? transform()->localPosition() : transform()->position();
}

void DragObject::OnDrag(Vector2 delta) {
  if (!IsHeldByCurrentTouch()) return;
  // A go-back that still runs ends the touch here, whereas `OnDragStart` merely ignores it.
  if (!enabled() || !mIsGobackEnd) {
    RemoveEventFocus();
    return;
  }
  const bool is2D = Is2D();
  // The scale from pixels to UI units comes from the root above the object in the UI, and from the
  // one above the touch camera in 3D. With an adjustment of 1.5, a step of 10 pixels is reported
  // as 15 units.
  const Ref<Component> inUi = is2D ? Ref<Component>(this) : Ref<Component>(TouchCamera::mainCamera());
  const auto root = inUi ? inUi->GetComponentInParent<WidgetRoot>(true) : nullptr;
  OnNotifyDrag(root ? delta * root->pixelSizeAdjustment() : delta, is2D);
}

void DragObject::OnNotifyDrag(Vector2 delta, bool is2D) {
  // Raised before `CanDragMove` is looked at, so an object that may not move still reports its
  // steps.
  if (Raise(OnMoving, delta) || !CanDragMove || IsGone()) return;
  if (is2D) {
    MoveInUi(delta);
  } else {
    MoveInWorld();
  }
}

void DragObject::OnDragEnd() {
  if (!IsHeldByCurrentTouch()) return;
  if (enabled() && mIsGobackEnd) {
    OnNotifyDragEnd();
  } else {
    RemoveEventFocus();
  }
}

// The answer to the second `OnTouchEnd` is dropped, so it cannot hold back a go-back that the
// first one let start.
void DragObject::DelayPressFlase() {
  Log::Info("SetPressFalse");
  OnPress(false);
  Raise(OnTouchEnd);
}

void DragObject::OccupyEventFocus() {
  const auto touch = TouchCamera::currentTouch();
  if (!touch) return;
  OnPress(true);
  if (!IsGone()) touch->Redirect(gameObject());
}

void DragObject::OccupyEventFocus(int touchID) {
  // Makes the given touch the current one for this call, as the press and the redirection both
  // read the current touch.
  const engine::CurrentTouchScope scope(TouchCamera::GetTouch(touchID));
  OccupyEventFocus();
}

int DragObject::RemoveEventFocus() {
  auto touch = TouchCamera::currentTouch();
  // A call from outside a touch message has no current touch, so the holder is looked up by its
  // id. The id is cleared even when no touch is found.
  if (!touch) touch = TouchCamera::FindTouch(mTouchID);
  if (touch) touch->DropFocus();
  return std::exchange(mTouchID, TouchCamera::kNoTouch);
}

void DragObject::Describe(ClassBuilder<DragObject>& type) {
  type.Field("TouchEffectPositionBy", &DragObject::TouchEffectPositionBy)
      .Field("TouchEffectScaleBy", &DragObject::TouchEffectScaleBy)
      .Field("TouchEffectRotationBy", &DragObject::TouchEffectRotationBy)
      .Field("TouchEffectEaseType", &DragObject::TouchEffectEaseType)
      .Field("NoTouchEffect", &DragObject::NoTouchEffect)
      .Field("EffectDuration", &DragObject::EffectDuration)
      .Field("TouchIncreaseZorder", &DragObject::TouchIncreaseZorder)
      .Field("CanDragMove", &DragObject::CanDragMove)
      .Field("IsSmoothMove", &DragObject::IsSmoothMove)
      .Field("NotGoBack", &DragObject::NotGoBack)
      .Field("NotGoBackRecoverScaleWithAngle", &DragObject::NotGoBackRecoverScaleWithAngle)
      .Field("TimeScaleIndependentUpdate", &DragObject::TimeScaleIndependentUpdate)
      .Field("GoBackTimeScaleIndependentUpdate", &DragObject::GoBackTimeScaleIndependentUpdate)
      .Field("PreventTouchWhenGoBack", &DragObject::PreventTouchWhenGoBack)
      .Field("Tag", &DragObject::Tag)
      .Field("TagGo", &DragObject::TagGo)
      .Field("TouchDis", &DragObject::TouchDis)
      .Field("StartPos", &DragObject::StartPos, kScript)
      .Field("StartRotation", &DragObject::StartRotation, kScript)
      .Field("StartScale", &DragObject::StartScale, kScript)
      .Field("IsClicked", &DragObject::IsClicked, kScript)
      .Property("TouchID", &DragObject::TouchID)
      .Property("IsTouched", &DragObject::IsTouched)
      .Property("OnDragDeltaScale2D", &DragObject::OnDragDeltaScale2D, &DragObject::SetOnDragDeltaScale2D);
  type.Event("OnTouchBegin", &DragObject::OnTouchBegin)
      .Event("OnMoveBegin", &DragObject::OnMoveBegin)
      .Event("OnMoving", &DragObject::OnMoving)
      .Event("OnMoveEnd", &DragObject::OnMoveEnd)
      .Event("OnTouchEnd", &DragObject::OnTouchEnd)
      .Event("OnClick", &DragObject::OnClick)
      .Event("OnGoBack", &DragObject::OnGoBack);
  // `GoBack` has two overloads under one name, so the casts pick each of them. A default argument
  // is not part of a method pointer, which is why the zero offset of `RemoveSelf` is given again
  // through `Defaults`.
  type.Method("SetRealPos", &DragObject::SetRealPos)
      .Method("GoBack", static_cast<void (DragObject::*)(bool, bool)>(&DragObject::GoBack))
      .Method("GoBack", static_cast<void (DragObject::*)(float, float, bool, bool)>(&DragObject::GoBack))
      .Method("RemoveSelf", &DragObject::RemoveSelf)
      .Defaults({Vector3()})
      .Method("OccupyEventFocus", [](DragObject& self) { self.OccupyEventFocus(); })
      .Method("OccupyEventFocus", [](DragObject& self, int touchID) { self.OccupyEventFocus(touchID); })
      .Method("SetPressFalse", &DragObject::SetPressFalse)
      .Method("DelayPressFlase", &DragObject::DelayPressFlase)
      .Method("RemoveEventFocus", &DragObject::RemoveEventFocus)
      .Method("SaveCurrentTransform", &DragObject::SaveCurrentTransform)
      .Method("IncreaseZorder", &DragObject::IncreaseZorder)
      .Method("IsGoback", &DragObject::IsGoback)
      .Method("CalcHitPosInWorld", &DragObject::CalcHitPosInWorld);
  type.Method("OnPress", &DragObject::OnPress, kInternal)
      .Method("OnDragStart", &DragObject::OnDragStart, kInternal)
      .Method("OnDrag", &DragObject::OnDrag, kInternal)
      .Method("OnDragEnd", &DragObject::OnDragEnd, kInternal);
}

}  // namespace playpen
