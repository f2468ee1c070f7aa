/*
 * Starts and stops a state machine through its speed, where 0 means standing still. The base finds
 * the player on waking and halts it; AnimatorControl01 then watches layer 0 at every update and
 * replays, stops or rewinds at the end of a play.
 */
#include "toolkit/effects/players/animator_control.h"

namespace playpen {

void AnimatorControlBase::SuperAwake() {
  if (!m_animator) m_animator = GetComponent<engine::StateMachinePlayer>();
  if (!m_animator) return;
  m_animator->speed = 0;
  // The clip's name is later used as a state name, so the two have to agree for ResetInit to find
  // the state.
  if (const Ref<engine::Clip> clip = m_animator->CurrentClip(0)) m_fristAnimationName = clip->name();
  if (m_stateName.empty()) m_stateName = m_fristAnimationName;
}

// SuperStart comes first, so a subclass can prepare before the machine moves.
void AnimatorControlBase::Start() {
  SuperStart();
  if (m_activePlay) StartAnimator();
}

bool AnimatorControlBase::StartAnimator() {
  if (!m_animator) return false;
  m_animator->speed = m_playSpeed;
  return true;
}

void AnimatorControlBase::StopAnimator() {
  if (m_animator) m_animator->speed = 0;
}

void AnimatorControlBase::ResetInit(const std::string& clipName, int layer, float normalizedTime) {
  if (!m_animator) return;
  m_animator->Play(clipName.empty() ? m_fristAnimationName : clipName, layer, normalizedTime);
  // An advance of 0 applies the new pose without letting time pass.
  m_animator->Advance(0);
}

// With m_loopTime at 2, the first end gives 1 < 2 and replays from 0, which also brings the time
// back below 1; the second rewinds and stops.
void AnimatorControl01::SuperUpdate() {
  if (!m_animator || m_animator->NormalizedTime(0) < 1) return;
  ++m_curTime;
  if (SuperOnOncePlayFinish()) {
    StopAnimator();
  } else if (m_curTime < m_loopTime) {
    if (m_animator) m_animator->Play(m_stateName, 0, 0);
  } else {
    // Raised before the rewind and the stop, so a StartAnimator called by a subscriber is undone
    // right after.
    SuperOnAllPlayFinish();
    ResetInit("", 0, 0);
    StopAnimator();
  }
}

void ControlAttribute::Describe(ClassBuilder<ControlAttribute>& type) {
  type.Constructor<>()
      .Field("stateName", &ControlAttribute::stateName)
      .Field("delay", &ControlAttribute::delay);
}

void AnimatorControlBase::Describe(ClassBuilder<AnimatorControlBase>& type) {
  type.Event("OnOncePlayFinish", &AnimatorControlBase::OnOncePlayFinish)
      .Event("OnAllPlayFinish", &AnimatorControlBase::OnAllPlayFinish)
      .Event("OnStatePlayFinish", &AnimatorControlBase::OnStatePlayFinish)
      .Field("m_animator", &AnimatorControlBase::m_animator, kSaved)
      .Field("m_playSpeed", &AnimatorControlBase::m_playSpeed)
      .Field("m_stateName", &AnimatorControlBase::m_stateName)
      .Field("m_activePlay", &AnimatorControlBase::m_activePlay)
      .Field("m_control", &AnimatorControlBase::m_control)
      .Method("StartAnimator", &AnimatorControlBase::StartAnimator)
      .Method("StopAnimator", &AnimatorControlBase::StopAnimator)
      .Method("ResetInit", &AnimatorControlBase::ResetInit)
      .Method("SuperStatePlayFinish", &AnimatorControlBase::SuperStatePlayFinish);
}

void AnimatorControl01::Describe(ClassBuilder<AnimatorControl01>& type) {
  type.Field("m_loopTime", &AnimatorControl01::m_loopTime);
}

}  // namespace playpen
