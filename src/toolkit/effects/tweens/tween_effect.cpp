/*
 * Plays tweens that a scene has set up and passes on the news of their end. SuperStart calls the
 * virtual PlayTween, so a derived effect starts by itself when m_autoPlay is set. The tween
 * carries the game object as its id, which is how StopAllTween finds it.
 */
#include "toolkit/effects/tweens/tween_effect.h"

#include "engine/tween/tweens.h"

namespace playpen {

namespace tween = engine::tween;

void TweenEffectBase::SuperStart() {
  if (m_autoPlay) PlayTween();
}

void TweenEffectBase::StopAllTween() {
  // Goes by the object, not by this component, so it also ends a Tween01 wobble on the same
  // object.
  tween::Kill(gameObject());
}

void TweenJump01::PlayTween() {
  if (m_endGameObject) {
    const Ref<Transform> end = m_endGameObject->transform();
    m_endValue = m_useWorld ? end->position() : end->localPosition();
  }
  // Has to match the space in which the end point was read above, or the object would land
  // elsewhere.
  const auto jump = m_useWorld ? tween::Jump : tween::LocalJump;
  jump(transform(), m_endValue, {m_jumpPower, m_numJumps, m_snapping}, m_duration)
      ->SetEase(m_ease)
      ->SetId(gameObject())
      ->OnComplete({this, [this] { SuperOnAllPlayFinish(); }});
}

void TweenEffectBase::Describe(ClassBuilder<TweenEffectBase>& type) {
  type.Field("m_autoPlay", &TweenEffectBase::m_autoPlay, kSaved);
}

void TweenJump01::Describe(ClassBuilder<TweenJump01>& type) {
  type.Field("m_endValue", &TweenJump01::m_endValue, kSaved)
      .Field("m_endGameObject", &TweenJump01::m_endGameObject, kSaved)
      .Field("m_jumpPower", &TweenJump01::m_jumpPower, kSaved)
      .Field("m_numJumps", &TweenJump01::m_numJumps, kSaved)
      .Field("m_duration", &TweenJump01::m_duration, kSaved)
      .Field("m_snapping", &TweenJump01::m_snapping, kSaved)
      .Field("m_ease", &TweenJump01::m_ease, kSaved)
      .Field("m_useWorld", &TweenJump01::m_useWorld, kSaved);
}

void TweenerEventDelegate::Describe(ClassBuilder<TweenerEventDelegate>& type) {
  type.Event("OnTweenerFinished", &TweenerEventDelegate::OnTweenerFinished)
      .Method("OnPlayedFinished", &TweenerEventDelegate::OnPlayedFinished);
}

}  // namespace playpen
