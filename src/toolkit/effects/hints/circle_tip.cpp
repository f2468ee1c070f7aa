/*
 * Shows a highlight, starts its clip and hides it again when the clip reports its end; the timer
 * that calls Play is in PeriodicHint.
 */
#include "toolkit/effects/hints/circle_tip.h"

namespace playpen {

void CircleTip::Awake() {
  SetUp({kClipName});
  // Without a clip name, Play would show a highlight that no clip end ever hides.
  if (m_aniName.empty()) SwitchOff();
}

void CircleTip::Play() {
  if (!isReadyToPlay()) return;
  ShowOnTip();
  PlayAnimation(m_aniName);
}

void CircleTip::AniFinish(const std::string& clipName) {
  Hide(m_autoMoveSavePosition);
  OnPlayFinish(this, clipName);
}

void CircleTip::MoveToGameObject::Describe(ClassBuilder<MoveToGameObject>& type) {
  type.Constructor<>()
      .Field("clipName", &MoveToGameObject::clipName)
      .Field("go", &MoveToGameObject::go)
      .Field("time", &MoveToGameObject::time)
      .Field("ease", &MoveToGameObject::ease);
}

void CircleTip::Describe(ClassBuilder<CircleTip>& type) {
  type.Field("m_moveList", &CircleTip::m_moveList)
      .Event("OnPlayFinish", &CircleTip::OnPlayFinish)
      .Method("PlayAnimation", &CircleTip::PlayAnimation);
}

}  // namespace playpen
