/*
 * Plays the clips of a ClipPlayer and, in one of its players, repeats them in cycles with pauses.
 * On waking, the base gives each clip an event at its end that calls back by method name; the
 * cycling player counts plays there and arranges what comes next. Delayed starts also go by method
 * name, so both names have to be registered in the Describe functions at the end.
 */
#include "toolkit/effects/players/animation_control.h"

#include "toolkit/effects/random_range.h"

namespace playpen {
namespace {

constexpr const char* kPlayMethod = "PlayAnimation";
constexpr const char* kClipEndMethod = "SuperOnOncePlayFinish";

// The direct start bypasses PlayAnimation, so in AnimationControl01 no number of plays has been
// drawn: the first end compares 1 with 0 and goes straight to a pause. Waiting calls are cancelled
// first, so that two starts cannot be pending.
void StartFirstPlay(AnimationControlBase& player, bool afterDelay, Vector2 delayRange) {
  if (!player.m_activePlay) return;
  if (afterDelay) {
    player.CancelInvoke();
    player.Invoke(kPlayMethod, RandomRange::GetRandomFloatNumber(delayRange));
  } else {
    player.StartAnimation("");
  }
}

}  // namespace

void AnimationControlBase::SuperAwake() {
  if (!m_animation) m_animation = GetComponent<engine::ClipPlayer>();
  if (!m_animation) return;
  for (const Ref<engine::Clip>& clip : m_animation->clips()) {
    m_animationNameArray.push_back(clip->name());
    clip->AddEvent({clip->length(), kClipEndMethod, clip->name()});
  }
}

void AnimationControlBase::SuperStart() {
  if (m_activePlay) StartAnimation("");
}

// With the names "idle" and "run", asking for "run" gives its state, while an unknown "jump" falls
// back to "idle". The answer is null without a player, so callers that get a state may use
// m_animation unchecked.
Ref<engine::ClipState> AnimationControlBase::ChooseClip(const std::string& clipName) const {
  if (!m_animation) return nullptr;
  const Ref<engine::ClipState> named = clipName.empty() ? nullptr : m_animation->GetState(clipName);
  return named || m_animationNameArray.empty() ? named : m_animation->GetState(m_animationNameArray.front());
}

bool AnimationControlBase::StartAnimation(const std::string& clipName) {
  const Ref<engine::ClipState> state = ChooseClip(clipName);
  return state && m_animation->Play(state->name());
}

void AnimationControlBase::StopAnimation(const std::string& name) {
  if (!m_animation) return;
  if (name.empty()) {
    m_animation->Stop();
  } else {
    m_animation->Stop(name);
  }
}

void AnimationControlBase::ResetInit(const std::string& clipName, bool enableState) {
  const Ref<engine::ClipState> state = ChooseClip(clipName);
  if (!state) return;
  m_animation->Play(state->name());
  // The pose is sampled while the state is still playing; switching the state off afterwards
  // freezes it on the first frame.
  state->SetTime(0);
  m_animation->Sample();
  state->enabled = enableState;
}

// Replaces the base version without calling it, since that would start at once and skip the delay.
void AnimationControl02::SuperStart() {
  StartFirstPlay(*this, m_firstRandomTimePlay, m_fristRandomPlayInterval);
}

void AnimationControl01::SuperStart() {
  StartFirstPlay(*this, m_firstRandomTimePlay, m_fristRandomPlayInterval);
}

// A waiting PlayAnimation would otherwise set the clip going again after the stop.
void AnimationControl01::StopAnimation(const std::string& name) {
  CancelInvoke();
  AnimationControlBase::StopAnimation(name);
}

void AnimationControl01::PlayAnimation() {
  m_loopsCounts = RandomRange::Count(m_playLoops, m_randomPlayLoops);
  m_currentLoopsCounts = 0;
  StartAnimation("");
}

// If 2 plays were drawn, the first end finds 1 < 2 and replays at once; the second finds 2 < 2
// false and waits, 3 to 5 seconds by default, before PlayAnimation draws anew. The rewind comes
// before either, so the pause shows the first pose of the default clip.
bool AnimationControl01::SuperOnOncePlayFinish() {
  ++m_currentLoopsCounts;
  ResetInit("", false);
  if (m_currentLoopsCounts < m_loopsCounts) {
    StartAnimation("");
  } else {
    Invoke(kPlayMethod, GetPlayInterval());
  }
  // Last, so that a subscriber can stop what has just been arranged.
  return AnimationControlBase::SuperOnOncePlayFinish();
}

float AnimationControl01::GetPlayInterval() {
  return RandomRange::Seconds(m_playInterval, m_randomPlayInterval);
}

// The clip event is registered with the base member, but that is virtual, so the override in
// AnimationControl01 is what runs there.
void AnimationControlBase::Describe(ClassBuilder<AnimationControlBase>& type) {
  RandomRange::Describe(type)
      .Event("OnOncePlayFinish", &AnimationControlBase::OnOncePlayFinish)
      .Event("OnAllPlayFinish", &AnimationControlBase::OnAllPlayFinish)
      .Field("m_animation", &AnimationControlBase::m_animation, kSaved)
      .Field("m_animationNameArray", &AnimationControlBase::m_animationNameArray)
      .Field("m_playSpeed", &AnimationControlBase::m_playSpeed)
      .Field("m_activePlay", &AnimationControlBase::m_activePlay)
      .Method("StartAnimation", &AnimationControlBase::StartAnimation)
      .Method("StopAnimation", &AnimationControlBase::StopAnimation)
      .Method("ResetInit", &AnimationControlBase::ResetInit)
      .Method(kClipEndMethod, &AnimationControlBase::SuperOnOncePlayFinish, kInternal);
}

// The base has no PlayAnimation, so each player that is started by Invoke registers its own under
// the shared name.
void AnimationControl02::Describe(ClassBuilder<AnimationControl02>& type) {
  type.Field("m_firstRandomTimePlay", &AnimationControl02::m_firstRandomTimePlay)
      .Field("m_fristRandomPlayInterval", &AnimationControl02::m_fristRandomPlayInterval)
      .Method(kPlayMethod, &AnimationControl02::PlayAnimation);
}

void AnimationControl01::Describe(ClassBuilder<AnimationControl01>& type) {
  type.Field("m_playInterval", &AnimationControl01::m_playInterval)
      .Field("m_randomPlayInterval", &AnimationControl01::m_randomPlayInterval)
      .Field("m_playLoops", &AnimationControl01::m_playLoops)
      .Field("m_randomPlayLoops", &AnimationControl01::m_randomPlayLoops)
      .Field("m_firstRandomTimePlay", &AnimationControl01::m_firstRandomTimePlay)
      .Field("m_fristRandomPlayInterval", &AnimationControl01::m_fristRandomPlayInterval)
      .Method("GetPlayInterval", &AnimationControl01::GetPlayInterval)
      .Method(kPlayMethod, &AnimationControl01::PlayAnimation);
}

}  // namespace playpen
