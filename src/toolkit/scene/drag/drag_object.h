#pragma once

#include "engine/tween/ease.h"
#include "engine/widgets/touch_camera.h"
#include "toolkit/scene/drag/transform_util.h"

namespace playpen {

/// Lets one finger drag its object, and takes it back to where it was pressed when it is let go.
///
/// Under a widget root the object follows the finger in the UI. Anywhere else it follows the finger's point
/// on the drag surfaces: colliders that are named "DragObjectCollider" or lie on the layer of that name.
class DragObject : public TransformUtil {
 public:
  using Event = Delegate<bool(Ref<DragObject>)>;
  using EventTouchBegin = Event;
  using EventMoveBegin = Event;
  using EventMoveEnd = Event;
  using EventTouchEnd = Event;
  using EventClick = Event;
  using EventGoBack = Event;
  using EventMoving = Delegate<bool(Ref<DragObject>, Vector2)>;

  // The press effect: offsets to the local placement, played over half of `EffectDuration`.
  Vector3 TouchEffectPositionBy{0, 20, 0};
  Vector3 TouchEffectScaleBy{0.05f, 0.05f, 0};
  Vector3 TouchEffectRotationBy;
  engine::Ease TouchEffectEaseType = engine::Ease::Linear;
  bool NoTouchEffect = false;

  float EffectDuration = 0.3f;  ///< Seconds of the go-back and of the removal.
  int TouchIncreaseZorder = 1;  ///< Depth that the widgets gain from the press to the end of the go-back.
  bool CanDragMove = true;      ///< Without it the events are still raised.
  bool IsSmoothMove = false;    ///< Follows the finger with short tweens.
  bool NotGoBack = false;
  /// Rotation and scale still go back after a release that was taken over, if `OnTouchBegin` has a
  /// subscriber.
  bool NotGoBackRecoverScaleWithAngle = true;
  bool TimeScaleIndependentUpdate = false;
  bool GoBackTimeScaleIndependentUpdate = true;
  bool PreventTouchWhenGoBack = false;

  // Free for scripts.
  int Tag = 0;
  Ref<GameObject> TagGo;

  // Set at each press.
  Vector3 TouchDis;  ///< From the object to the finger, in the world.
  Vector3 StartPos;
  Quaternion StartRotation{0, 0, 0, 0};
  Vector3 StartScale{1, 1, 1};
  bool IsClicked = false;  ///< Clearing it during the touch suppresses `OnClick`.

  // A subscriber's error is logged and counts as the answer false.
  EventTouchBegin OnTouchBegin;  ///< True: no press effect.
  EventMoveBegin OnMoveBegin;
  EventMoving OnMoving;  ///< Gets the step in UI units. True: the object does not move.
  EventMoveEnd OnMoveEnd;
  EventTouchEnd OnTouchEnd;  ///< True: the subscriber takes over, and the object stays where it was dropped.
  EventClick OnClick;        ///< After a release over the object itself.
  EventGoBack OnGoBack;      ///< The go-back has ended.

  /// The finger that holds the object, or `TouchCamera::kNoTouch`.
  int TouchID() const { return mTouchID; }
  bool IsTouched() const { return mTouchID != engine::TouchCamera::kNoTouch; }
  /// True while no go-back runs.
  bool IsGoback() const { return mIsGobackEnd; }

  /// Divides the steps of a smooth drag in the UI, axis by axis; never 0.
  Vector2 OnDragDeltaScale2D() const { return m_onDragDeltaScale2D; }
  void SetOnDragDeltaScale2D(Vector2 scale);
  /// What a smooth drag is heading for: a local position in the UI, a world position in 3D.
  void SetRealPos(Vector3 pos) { mRealPosition = pos; }

  /// Makes the present placement the one to go back to.
  void SaveCurrentTransform();
  /// `isRemoveEf` also drops the focus.
  void GoBack(bool isRemoveEf, bool withOutPostion) { GoBack(EffectDuration, 0, isRemoveEf, withOutPostion); }
  void GoBack(float duration, float delay, bool isRemoveEf, bool withOutPostion);
  /// Jumps to the end of the press effect, the smooth follow or the go-back.
  void CompleteDragTweens();
  /// Slides by `offset`, fades and destroys the object.
  void RemoveSelf(Vector3 offset = {});
  void IncreaseZorder(const Ref<GameObject>& go, bool isPositive);

  /// Takes over a finger that is already down: the one whose message is being handled, or the given one.
  void OccupyEventFocus();
  void OccupyEventFocus(int touchID);
  /// Sends the rest of the current touch, or else of the holding one, to nobody. Answers the former
  /// `TouchID`.
  int RemoveEventFocus();
  /// Runs the release, held or not.
  void SetPressFalse() { OnPress(false); }
  /// The same, and then raises `OnTouchEnd` once more.
  void DelayPressFlase();

  /// The first physics hit under the current touch, or zero.
  Vector3 CalcHitPosInWorld() const;

  static void Describe(ClassBuilder<DragObject>& type);

 protected:
  void SuperAwake() override;

  virtual void OnNotityPress(bool isPressed);
  virtual void OnNotifyDragStart();
  virtual void OnNotifyDrag(Vector2 delta, bool is2D);
  virtual void OnNotifyDragEnd() { Raise(OnMoveEnd); }
  virtual void OnNotifyClick();
  virtual void OnNotifyGoBack() { Raise(OnGoBack); }

 private:
  // The touch camera's messages.
  void OnPress(bool isPressed);
  void OnDragStart();
  void OnDrag(Vector2 delta);
  void OnDragEnd();

  void Grab(const engine::WidgetTouch& touch);
  void LetGo();
  void AfterRelease(bool takenOver);
  void PlayPressEffect();
  void FinishGoBack();
  void MoveInUi(Vector2 delta);
  void MoveInWorld();
  std::optional<Vector3> CalculateTouchPointInWorld() const;
  void CalcGameObjectScaleFactorIn3D();

  template <class E, class... Arguments>
  bool Raise(const E& event, Arguments... arguments) {
    bool answer = false;
    if (!IsGone()) engine::Guarded(*this, "a subscriber", [&] { answer = event(this, arguments...); });
    return answer;
  }

  /// Asked after anything that raises an event, as a subscriber may have destroyed the object on the spot.
  bool IsGone() const { return !engine::RefBase(this); }
  bool RefusesTouches() const { return !enabled() || (PreventTouchWhenGoBack && !mIsGobackEnd); }
  bool IsHeldByCurrentTouch() const {
    return IsTouched() && mTouchID == engine::TouchCamera::currentTouchID();
  }
  bool Is2D() const;
  Ref<engine::Camera> camera() const;

  int mTouchID = engine::TouchCamera::kNoTouch;
  bool mIsGobackEnd = true;
  int mRaises = 0;  ///< Of its own depths, not yet lowered again.
  Vector3 mDrag3DObjectLastPosInWorld;
  float mScaleFactor = 0;
  Vector3 mRealPosition;
  Vector2 m_onDragDeltaScale2D{1, 1};
};

}  // namespace playpen
