/*
 * Turns a finger's world position into a small local offset from a rest position, and hands one
 * touch to many such objects. Follow filters the event and converts the touch to a world point
 * once; the DoTouch of each active follower then leads a beginning or moving touch through
 * LeanTowards and Length1st to MoveTo. The lean is measured from m_pos, not from where the object
 * is now, so repeated moves don't add up.
 */
#include "toolkit/scene/drag/follow_touch.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/tweens.h"
#include "engine/widgets/widget_button.h"
#include "toolkit/scene/drag/drag_object.h"
#include "toolkit/scene/game_utils/objects.h"
#include "toolkit/scene/game_utils/screen.h"
#include "toolkit/scene/widgets/nexo_event_delegate.h"

namespace playpen {

using engine::Ease;
using engine::TouchCamera;

namespace {

/// Far beyond any screen; it bounds the counting when the cap is absurd.
constexpr float kLongestShift = 100'000;

// A drag must be held by the very touch being handled: if touch 1 holds it while touch 2 is
// current, its event is refused. The other two kinds pass by type alone.
bool SpeaksForCurrentTouch(const Ref<Object>& sender) {
  if (const auto drag = sender.As<DragObject>()) {
    return drag->IsTouched() && drag->TouchID() == TouchCamera::currentTouchID();
  }
  return sender.As<NEXOEventDelegate>() || sender.As<engine::WidgetButton>();
}

}  // namespace

// End_ leaves the object leaning, as the base TouchEnd is empty; Restore_ is what brings it back.
void FollowTouch::DoTouch(Vector3 world, TouchType t) {
  switch (t) {
    case TouchType::Begin:
      return TouchBegin(world);
    case TouchType::Moving:
      return OnMoving(world);
    case TouchType::End_:
      return TouchEnd(world);
    case TouchType::Restore_:
      return Restore(kLeanSeconds);
  }
}

void FollowTouch::TouchBegin(Vector3 world) {
  MoveTo(LeanTowards(world), kLeanSeconds, Ease::InSine);
}

void FollowTouch::OnMoving(Vector3 world) {
  // Zero seconds makes MoveTo place the object at once, which also cuts short an opening lean that
  // is still running.
  MoveTo(LeanTowards(world), m_tweenMove ? m_tweenMoveTime : 0, m_tweenMoveEase);
}

void FollowTouch::Restore(float t) {
  MoveTo(m_pos, t, Ease::InSine);
}

// Spends the finger distance on units that cost more and more. With Mul1st, a spring of 10, an
// increment of 0.3 and a distance of 25, two units cost 10 and 13, and the 2 left cannot pay 16.9:
// the shift is 2. Add1st takes 10, then wants 20 of the remaining 15, and gives 1.
float FollowTouch::Length1st(float self, float control, bool x) const {
  if (m_type != Type::Add1st && m_type != Type::Mul1st) return 0;
  const float cap = std::min(x ? m_xLength : m_yLength, kLongestShift);
  const float spring = x ? m_xSpring : m_ySpring;
  // A spring of 0 would make each unit free and run the count up to the cap at any distance, so 1
  // takes its place.
  const float first = spring > 0 ? spring : 1;
  float rest = std::abs(control - self);
  float units = 0;
  for (float need = first; rest >= need && units < cap; ++units) {
    rest -= need;
    need = m_type == Type::Add1st ? need + first : need * (1 + m_increment);
  }
  // A cap of 2.5 lets the loop count to 3, hence the second limit here.
  return units == 0 ? 0 : std::copysign(std::min(units, cap), control - self);
}

Vector3 FollowTouch::LeanTowards(Vector3 world) const {
  const Vector3 finger = GameUtils::World2Location(transform(), world, false);
  return m_pos + Vector3(Length1st(m_pos.x, finger.x, true), Length1st(m_pos.y, finger.y, false), 0);
}

void FollowTouch::MoveTo(Vector3 position, float seconds, Ease ease) {
  // Comes before both branches: an older tween left running would go on writing its own position
  // over the new one.
  engine::tween::Kill(transform());
  if (seconds > 0) {
    engine::tween::LocalMove(transform(), position, seconds)->SetEase(ease);
  } else {
    transform()->SetLocalPosition(position);
  }
}

void FollowTouch::Describe(ClassBuilder<FollowTouch>& type) {
  type.Event("BeforeDestroy", &FollowTouch::BeforeDestroy)
      .Field("m_xLength", &FollowTouch::m_xLength)
      .Field("m_yLength", &FollowTouch::m_yLength)
      .Field("m_xSpring", &FollowTouch::m_xSpring)
      .Field("m_ySpring", &FollowTouch::m_ySpring)
      .Field("m_pos", &FollowTouch::m_pos)
      .Field("m_type", &FollowTouch::m_type)
      .Field("m_increment", &FollowTouch::m_increment)
      .Field("m_tweenMove", &FollowTouch::m_tweenMove)
      .Field("m_tweenMoveTime", &FollowTouch::m_tweenMoveTime)
      .Field("m_tweenMoveEase", &FollowTouch::m_tweenMoveEase)
      .Method("DoTouch", &FollowTouch::DoTouch)
      .Method("TouchBegin", &FollowTouch::TouchBegin)
      .Method("Restore", &FollowTouch::Restore);
}

void FollowTouchControl::Start() {
  // The list is emptied and refilled so that objects set beforehand get the same check and
  // subscription as later ones. The loop runs over the old list, which the refill doesn't touch.
  for (const auto& object : std::exchange(m_followArray, {})) AddGameObject2Array(object);
}

void FollowTouchControl::AddGameObject2Array(const Ref<GameObject>& go) {
  const auto follower = GameUtils::FindComponent<FollowTouch>(go);
  if (!follower) return;
  m_followArray.push_back(go);
  follower->BeforeDestroy.Add(this, &FollowTouchControl::BeforeFollowDestroy);
}

void FollowTouchControl::RemoveMissing() {
  std::erase_if(m_followArray, [](const auto& object) { return !object; });
}

void FollowTouchControl::BeforeFollowDestroy(const Ref<FollowTouch>& ft) {
  if (ft) std::erase(m_followArray, ft->gameObject());
}

void FollowTouchControl::Follow(const Ref<Object>& sender, FollowTouch::TouchType t) {
  RemoveMissing();
  const auto touch = TouchCamera::currentTouch();
  const auto camera = TouchCamera::mainCamera();
  if (!Open || !touch || !camera || !SpeaksForCurrentTouch(sender)) return;
  const Vector3 finger = camera->ScreenToWorldPoint({touch->position, 0});
  for (const auto& follower : Followers()) {
    if (follower->gameObject()->activeInHierarchy()) follower->DoTouch(finger, t);
  }
}

void FollowTouchControl::FollowGameObject(const Ref<GameObject>& sender, FollowTouch::TouchType t) {
  // The drag is looked for first, so an object that is also a button must still pass the
  // held-touch test in Follow.
  Ref<Component> source = GameUtils::FindComponent<DragObject>(sender);
  if (!source) source = GameUtils::FindComponent<NEXOEventDelegate>(sender);
  if (!source) source = GameUtils::FindComponent<engine::WidgetButton>(sender);
  if (source) Follow(source, t);
}

// Asks neither for Open nor for a current touch, and includes inactive objects, so a lean can be
// undone while the control is closed.
void FollowTouchControl::RestoreAllFollowTouch() {
  for (const auto& follower : Followers()) follower->Restore(FollowTouch::kLeanSeconds);
}

std::vector<Ref<FollowTouch>> FollowTouchControl::Followers() const {
  std::vector<Ref<FollowTouch>> followers;
  for (const auto& object : m_followArray) {
    if (const auto follower = GameUtils::FindComponent<FollowTouch>(object)) followers.push_back(follower);
  }
  return followers;
}

void FollowTouchControl::Describe(ClassBuilder<FollowTouchControl>& type) {
  type.Field("m_followArray", &FollowTouchControl::m_followArray)
      .Field("Open", &FollowTouchControl::Open)
      .Method("ClearArray", &FollowTouchControl::ClearArray)
      .Method("AddGameObject2Array", &FollowTouchControl::AddGameObject2Array)
      .Method("RemoveMissing", &FollowTouchControl::RemoveMissing)
      .Method("BeforeFollowDestroy", &FollowTouchControl::BeforeFollowDestroy)
      .Method("Follow", &FollowTouchControl::Follow)
      .Method("FollowGameObject", &FollowTouchControl::FollowGameObject)
      .Method("RestoreAllFollowTouch", &FollowTouchControl::RestoreAllFollowTouch);
}

}  // namespace playpen
