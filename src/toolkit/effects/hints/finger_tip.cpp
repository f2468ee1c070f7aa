/*
 * Drives a pointing hand through a single clip, a sequence of clips or a list of steps with moves
 * between them. Play starts the first clip, and each reporting clip calls AniFinish at its end,
 * which picks the handler for the current mode. The handlers pass the rest of the work along as
 * callbacks: a move or fade runs the next one when it completes, or at once when there is nothing
 * to wait for. The chain ends in Hide, and for a play list also in OnAllPlayFinish.
 */
#include "toolkit/effects/hints/finger_tip.h"

#include <algorithm>

#include "engine/tween/tweens.h"
#include "engine/widgets/sprite_widget.h"
#include "engine/widgets/widget_panel.h"
#include "foundation/extensions.h"
#include "toolkit/effects/element_at.h"

namespace playpen {

namespace tween = engine::tween;

void FingerTip::Awake() {
  SetUp({"HandClick", "HandMove", "HandIn", "HandDisappear"});
  // ResetHand puts the hand back into this pose, so it is read before a clip can move the hand.
  if (hand()) {
    m_handsPosition = hand()->localPosition();
    m_handsAngles = hand()->localEulerAngles();
  }
  // A play list keeps its timer even when it has no steps yet; PlayList checks them at each turn.
  if (m_grounpType == GrounpType::PlayList) return;
  if (m_grounpType == GrounpType::Single ? m_aniName.empty() : m_nameList.empty()) SwitchOff();
}

void FingerTip::Play() {
  OnBeforePlaySetting(this, "");
  switch (m_grounpType) {
    case GrounpType::Single:
      return PlaySingle();
    case GrounpType::SequeneGroup:
      return PlaySequence();
    case GrounpType::PlayList:
      return PlayList();
    case GrounpType::RandomGroup:
      return;
  }
}

void FingerTip::PlaySingle() {
  // Only this mode ignores a Play while a clip runs; the other two start over from their first
  // clip.
  if (!isReadyToPlay()) return;
  ShowOnTip();
  PlayAnimation(m_aniName, true);
}

void FingerTip::PlaySequence() {
  if (m_nameList.empty() || m_nameList.front().empty()) return;
  // An earlier sequence may have left the hint elsewhere, and with an empty m_fromList the jump
  // below does nothing.
  if (m_autoMoveSavePosition) RestorePosition();
  Show();
  JumpOnto(Extensions::GetRandom(m_fromList));
  PlayAnimation(m_nameList.front(), true);
}

void FingerTip::PlayList() {
  const Ref<MoveToGameObject> first = ElementAt(m_moveList, 0);
  if (!first || first->clipName.empty()) return;
  JumpOnto(first->go);
  Show();
  PlayAnimation(first->clipName, true);
  // The player is idle during the moves and fades between clips, so an open timer would count them
  // as idle time and could restart the list midway. EndPlayList sets the flag again.
  m_updateOpen = false;
}

// Later clips of a sequence or play list go straight to PlayClip, so they neither put the hand
// back nor raise OnBeforePlay.
void FingerTip::PlayAnimation(std::string name, bool resetHandPosition) {
  if (name.empty()) return;
  if (resetHandPosition) ResetHand();
  PlayClip(name);
  OnBeforePlay(this, name);
}

void FingerTip::ResetHand() {
  if (hand()) {
    hand()->SetLocalPosition(m_handsPosition);
    hand()->SetLocalEulerAngles(m_handsAngles);
  }
  const auto panel = GetComponent<engine::WidgetPanel>();
  if (panel && m_antoResetPanelAlpha) panel->SetAlpha(1);
}

// When tip objects are in use, there must be at least one, and a drag blocks the hint unless
// m_dragTips is set. When they are not in use, both conditions are passed over.
bool FingerTip::CanPlay() const {
  return PeriodicHint::CanPlay() && (!m_useTipsObject || m_dragTips || !m_isDrag);
}

void FingerTip::Stop(bool resetTime, bool closeUpdate) {
  PeriodicHint::Stop(resetTime, closeUpdate);
  // The place is restored even when m_autoMoveSavePosition is off, which the base method would
  // respect.
  RestorePosition();
}

void FingerTip::AniFinish(const std::string& clipName) {
  if (m_grounpType == GrounpType::Single) {
    AniFinishSingle(clipName);
  } else if (m_grounpType == GrounpType::SequeneGroup) {
    AniFinishSequene(clipName);
  } else if (m_grounpType == GrounpType::PlayList) {
    AniFinishPlayList(clipName);
  }
  // When nothing has to be waited for, the last clip of a play list raises OnAllPlayFinish before
  // this event.
  OnPlayFinish(this, clipName);
}

void FingerTip::AniFinishSingle(const std::string&) {
  Hide(true);
}

void FingerTip::AniFinishSequene(const std::string& clipName) {
  const auto listed = std::find(m_nameList.begin(), m_nameList.end(), clipName);
  // In a list A, B, C the clip B lies 2 before the end, so C follows; C lies 1 before it and an
  // unlisted clip 0, so both give an empty name, which ends the sequence.
  const std::string nextClip = m_nameList.end() - listed > 1 ? listed[1] : "";
  const Action goOn(this, [this, nextClip] {
    if (nextClip.empty()) return Hide(m_autoMoveSavePosition);
    PlayClip(nextClip);
  });

  const auto isAboutClip = [&](const Ref<MoveToGameObject>& step) {
    return step && step->clipName == clipName;
  };
  const auto found = std::find_if(m_moveList.begin(), m_moveList.end(), isAboutClip);
  const Ref<MoveToGameObject> step = found == m_moveList.end() ? nullptr : *found;
  // A clip without a move goes on to the next one in the same call.
  if (!step || !step->go) return goOn();
  StopAnimation();
  // A move still running would write the same local position as the new one.
  tween::Kill(transform());
  MoveOnto(*step->go, step->time, step->ease, goOn);
}

void FingerTip::AniFinishPlayList(const std::string& clipName) {
  // Of several steps with this clip the last counts, and the last follower that any of them has.
  Ref<MoveToGameObject> current;
  Ref<MoveToGameObject> next;
  // With the steps A, B, A, the end of clip A makes the third step current, while B stays next
  // because the third step has no follower.
  for (int i = 0; i < std::ssize(m_moveList); ++i) {
    if (!m_moveList[i] || m_moveList[i]->clipName != clipName) continue;
    current = m_moveList[i];
    if (i + 1 < std::ssize(m_moveList)) next = m_moveList[i + 1];
  }
  // A clip that no step names, such as one started by a script, ends the whole list.
  if (!current) return EndPlayList(clipName);

  // The callbacks are built last to first: the finishing move runs the fade, and the fade runs the
  // next step. They hold their steps by value because they may run many frames after this method
  // has returned.
  const Action beginNext(this, [this, next, clipName] { BeginStep(next, clipName); });
  const Action fade(this, [this, current, beginNext] { FadeOutHand(current->fadeOutHandTime, beginNext); });
  if (!current->finishGo) return fade();
  tween::Kill(transform());
  MoveOnto(*current->finishGo, current->finishTime, current->finishEase, fade);
}

void FingerTip::MoveOnto(const GameObject& target, float seconds, engine::Ease ease, const Action& then) {
  if (seconds > 0) {
    // The goal is worked out once, when the move starts, so a target that moves meanwhile is not
    // followed.
    tween::LocalMove(transform(), PlaceOn(target), seconds)->SetEase(ease)->OnComplete(then);
  } else {
    transform()->SetLocalPosition(PlaceOn(target));
    then();
  }
}

void FingerTip::FadeOutHand(float seconds, const Action& then) {
  const auto picture = hand() ? hand()->GetComponent<engine::SpriteWidget>() : nullptr;
  // Only a negative time skips the fade; with 0 it is still set up and ends in full transparency.
  if (seconds < 0 || !picture) return then();
  tween::Kill(picture);
  tween::Fade(picture, 0, seconds)->OnComplete(then);
}

void FingerTip::BeginStep(const Ref<MoveToGameObject>& step, const std::string& finishedClip) {
  // The last step has no follower and arrives here as null; a step without a target ends the list
  // in the same way.
  if (!step || !step->go) return EndPlayList(finishedClip);
  StopAnimation();
  const Action play(this, [this, step, finishedClip] {
    // The name is checked after the move, so a step without a clip still moves the hint before the
    // list ends.
    if (step->clipName.empty()) return EndPlayList(finishedClip);
    PlayClip(step->clipName);
  });
  MoveOnto(*step->go, step->time, step->ease, play);
}

void FingerTip::EndPlayList(const std::string& finishedClip) {
  Hide(m_autoMoveSavePosition);
  // The flag is set before the event, so a listener can still change it, for example through
  // ActiveUpdate.
  m_updateOpen = m_autoStartNextUpdate;
  OnAllPlayFinish(this, finishedClip);
}

void FingerTip::SetMoveToObject(const Ref<GameObject>& object, int index) {
  const Ref<MoveToGameObject> step = ElementAt(m_moveList, index);
  if (object && step) step->go = object;
}

void FingerTip::SetFinishObject(const Ref<GameObject>& object, int index) {
  const Ref<MoveToGameObject> step = ElementAt(m_moveList, index);
  if (object && step) step->finishGo = object;
}

void FingerTip::MoveToGameObject::Describe(ClassBuilder<MoveToGameObject>& type) {
  type.Constructor<>()
      .Field("clipName", &MoveToGameObject::clipName)
      .Field("go", &MoveToGameObject::go)
      .Field("time", &MoveToGameObject::time)
      .Field("ease", &MoveToGameObject::ease)
      .Field("finishGo", &MoveToGameObject::finishGo)
      .Field("finishTime", &MoveToGameObject::finishTime)
      .Field("finishEase", &MoveToGameObject::finishEase)
      .Field("fadeOutHandTime", &MoveToGameObject::fadeOutHandTime);
}

void FingerTip::Describe(ClassBuilder<FingerTip>& type) {
  type.Field("m_grounpType", &FingerTip::m_grounpType)
      .Field("m_nameList", &FingerTip::m_nameList)
      .Field("m_moveList", &FingerTip::m_moveList)
      .Field("m_autoStartNextUpdate", &FingerTip::m_autoStartNextUpdate)
      .Field("m_antoResetPanelAlpha", &FingerTip::m_antoResetPanelAlpha)
      .Field("m_dragTips", &FingerTip::m_dragTips)
      .Field("m_isDrag", &FingerTip::m_isDrag)
      .Field("m_position", &FingerTip::m_position)
      .Field("m_scale", &FingerTip::m_scale)
      .Event("OnBeforePlaySetting", &FingerTip::OnBeforePlaySetting)
      .Event("OnBeforePlay", &FingerTip::OnBeforePlay)
      .Event("OnPlayFinish", &FingerTip::OnPlayFinish)
      .Event("OnAllPlayFinish", &FingerTip::OnAllPlayFinish)
      .Method("PlayAnimation", &FingerTip::PlayAnimation)
      .Method("AniFinishSingle", &FingerTip::AniFinishSingle)
      .Method("AniFinishSequene", &FingerTip::AniFinishSequene)
      .Method("AniFinishPlayList", &FingerTip::AniFinishPlayList)
      .Method("SetMoveToObject", &FingerTip::SetMoveToObject)
      .Method("SetFinishObject", &FingerTip::SetFinishObject);
}

}  // namespace playpen
