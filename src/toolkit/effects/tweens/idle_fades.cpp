/*
 * Runs effects in a cycle of wait, fade and wait. StartTween schedules the subclass's PlayTween by
 * name, and the end of the fade calls StartTween again, so exactly one completion has to do so for
 * each round. Tween02 blinks one widget, and Tween03 swaps two groups. Stopping has to deal with
 * both halves of the cycle, the pending call and the running fades.
 */
#include "toolkit/effects/tweens/idle_fades.h"

#include "engine/tween/tweens.h"
#include "engine/widgets/widget.h"
#include "toolkit/effects/random_range.h"
#include "toolkit/scene/game_utils/widgets.h"

namespace playpen {
namespace {

namespace tween = engine::tween;

/// Without the object or its widget, a tween that is already dead.
Ref<engine::Tween> FadeWidget(const Ref<GameObject>& object, float alpha, float seconds) {
  // The object serves as the id, which is what both StopAllTween methods kill by.
  return tween::Fade(object ? object->GetComponent<engine::Widget>() : nullptr, alpha, seconds)
      ->SetId(object);
}

}  // namespace

void IdleFade::SuperStart() {
  if (m_autoStart) StartTween();
}

void IdleFade::StartTween() {
  // With the default pair {3, 8} the wait is drawn from 3 to 8 seconds, or is 3 when the switch is
  // off.
  Invoke(kPlayMethod, RandomRange::Seconds(m_alphaChangeInterval, m_randomAlphaChangeInterval));
}

float IdleFade::DrawFadeSeconds() const {
  return RandomRange::Seconds(m_alphaChangeTime, m_randomAlphaChangeTime);
}

void Tween02::PlayTween() {
  // Drawn once for each blink, so that the fade back in FinishBlink takes as long as the fades
  // before it.
  const float seconds = DrawFadeSeconds();
  const int fades = RandomRange::Count(m_alphaChangeLoops, m_randomAlphaChangeLoops);
  // A yoyo loop is one way only, so the count is doubled: 2 fades become 4 loops, and the widget
  // ends at the alpha it started from.
  const int loops = m_alphaChangeLoopsType == engine::LoopType::Yoyo ? 2 * fades : fades;
  FadeWidget(gameObject(), m_TweenAlpha, seconds)
      ->SetLoops(loops, m_alphaChangeLoopsType)
      ->OnComplete({this, [this, seconds] { FinishBlink(seconds); }});
}

void Tween02::FinishBlink(float seconds) {
  if (m_finishTweenToDefault) {
    // The next wait begins only when this fade has ended; the other branch has nothing to wait for
    // and starts it at once.
    FadeWidget(gameObject(), m_defaultAlpha, seconds)->OnComplete({this, &IdleFade::StartTween});
  } else {
    GetComponent<engine::Widget>()->SetColor(engine::kWhite.WithAlpha(m_defaultAlpha));
    StartTween();
  }
}

void Tween02::StopAllTween() {
  // Between blinks there is no tween to kill, only the scheduled call, and during a blink it is
  // the other way round.
  tween::Kill(gameObject());
  CancelInvoke();
}

void Tween03::SuperStart() {
  // The starting alphas are set before the base class may start the first wait. They do not touch
  // `m_group1Visible`, which alone decides the direction of the first swap.
  if (m_group1StartAlpha >= 0) ActiveAndSetAlpha(m_group1, m_group1StartAlpha, true);
  if (m_group2StartAlpha >= 0) ActiveAndSetAlpha(m_group2, m_group2StartAlpha, true);
  IdleFade::SuperStart();
}

void Tween03::ActiveAndSetAlpha(Group group, float alpha, bool active) {
  for (const Ref<GameObject>& object : group) {
    if (object) object->SetActive(active);
    GameUtils::SetAlpha(object, engine::Clamp01(alpha));
  }
}

void Tween03::PlayTween() {
  const float seconds = DrawFadeSeconds();
  // Flipped first, so it names the state being faded to: from the default true, the first swap
  // fades group 1 to 0 and group 2 to 1.
  m_group1Visible = !m_group1Visible;
  // Only one fade may start the next wait, since two would leave two cycles running. It is the
  // last of group 2, or the last of group 1 when group 2 is empty or ends in a null entry.
  const bool secondEnds = !m_group2.empty() && m_group2.back();
  FadeGroup(m_group1, m_group1Visible ? 1 : 0, seconds, !secondEnds);
  FadeGroup(m_group2, m_group1Visible ? 0 : 1, seconds, secondEnds);
}

void Tween03::FadeGroup(const Group& group, float alpha, float seconds, bool endsTheSwap) {
  // Comparing addresses finds the last place in the list, not the last object, so an object listed
  // twice still ends the swap only once.
  for (const Ref<GameObject>& object : group)
    PlayTween(object, alpha, seconds, endsTheSwap && &object == &group.back());
}

void Tween03::PlayTween(const Ref<GameObject>& object, float alpha, float seconds, bool isLastOne) {
  const Ref<engine::Tween> fade = FadeWidget(object, alpha, seconds);
  if (isLastOne) fade->OnComplete({this, &IdleFade::StartTween});
}

void Tween03::StopAllTween() {
  CancelInvoke(kPlayMethod);
  for (const Group* group : {&m_group1, &m_group2}) {
    for (const Ref<GameObject>& object : *group) tween::Kill(object);
  }
}

void IdleFade::Describe(ClassBuilder<IdleFade>& type) {
  RandomRange::Describe(type)
      .Field("m_alphaChangeInterval", &IdleFade::m_alphaChangeInterval)
      .Field("m_randomAlphaChangeInterval", &IdleFade::m_randomAlphaChangeInterval)
      .Field("m_alphaChangeTime", &IdleFade::m_alphaChangeTime)
      .Field("m_randomAlphaChangeTime", &IdleFade::m_randomAlphaChangeTime)
      .Field("m_autoStart", &IdleFade::m_autoStart)
      .Method("StartTween", &IdleFade::StartTween);
}

void Tween02::Describe(ClassBuilder<Tween02>& type) {
  type.Field("m_defaultAlpha", &Tween02::m_defaultAlpha)
      .Field("m_TweenAlpha", &Tween02::m_TweenAlpha)
      .Field("m_alphaChangeLoops", &Tween02::m_alphaChangeLoops)
      .Field("m_randomAlphaChangeLoops", &Tween02::m_randomAlphaChangeLoops)
      .Field("m_alphaChangeLoopsType", &Tween02::m_alphaChangeLoopsType)
      .Field("m_finishTweenToDefault", &Tween02::m_finishTweenToDefault)
      .Method(kPlayMethod, &Tween02::PlayTween)
      .Method("StopAllTween", &Tween02::StopAllTween);
}

// PlayTween is described twice: without arguments for StartTween to call, and with four for
// scripts that fade a single object.
void Tween03::Describe(ClassBuilder<Tween03>& type) {
  type.Field("m_group1", &Tween03::m_group1)
      .Field("m_group2", &Tween03::m_group2)
      .Field("m_group1StartAlpha", &Tween03::m_group1StartAlpha)
      .Field("m_group2StartAlpha", &Tween03::m_group2StartAlpha)
      .Field("m_group1Visible", &Tween03::m_group1Visible)
      .Method(kPlayMethod, [](Tween03& self) { self.PlayTween(); })
      .Method(kPlayMethod, [](Tween03& self, Ref<GameObject> object, float alpha, float seconds,
                              bool isLastOne) { self.PlayTween(object, alpha, seconds, isLastOne); })
      .Method("StopAllTween", &Tween03::StopAllTween)
      .Method("ActiveAndSetAlpha", &Tween03::ActiveAndSetAlpha);
}

}  // namespace playpen
