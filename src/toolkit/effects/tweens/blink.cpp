/*
 * Builds alpha sequences for an object's pictures, and a blinking component on top of them. Fixed
 * waits are repeated by the tween engine itself, while drawn waits need a new sequence for each
 * pass, which the last callback of the pass before it starts. EyeBlink uses the fading kind
 * without end and stops it by killing the tweens under its object's id.
 */
#include "toolkit/effects/tweens/blink.h"

#include "engine/tween/tweens.h"
#include "engine/widgets/sprite_widget.h"
#include "engine/widgets/texture_widget.h"
#include "toolkit/scene/game_utils/widgets.h"

namespace playpen {
namespace {

namespace tween = engine::tween;
using engine::kEndlessLoops;
using engine::TweenSequence;
using engine::Widget;
using GameUtils::NumberRange;

std::vector<Ref<Widget>> PicturesOf(const Ref<GameObject>& object) {
  std::vector<Ref<Widget>> pictures;
  if (!object) return pictures;
  if (const auto texture = object->GetComponent<engine::TextureWidget>()) pictures.push_back(texture);
  if (const auto sprite = object->GetComponent<engine::SpriteWidget>()) pictures.push_back(sprite);
  return pictures;
}

Action SettingAlpha(const Ref<GameObject>& object, float alpha) {
  // The widgets are looked up when the callback fires, not when the sequence is built, so a widget
  // removed in between is simply skipped.
  return [object, alpha] {
    for (const Ref<Widget>& picture : PicturesOf(object)) picture->SetAlpha(alpha);
  };
}

Ref<TweenSequence> SwitchSequence(const Ref<GameObject>& object, float wait1, float wait2, float alpha1,
                                  float alpha2) {
  const Ref<TweenSequence> sequence = tween::Sequence();
  sequence->SetOwner(object);
  sequence->AppendInterval(wait1)->AppendCallback(SettingAlpha(object, alpha1));
  return sequence->AppendInterval(wait2)->AppendCallback(SettingAlpha(object, alpha2));
}

// Fades all pictures together: the first fade extends the sequence and the others join it, so the
// step lasts `seconds` however many pictures there are.
void AppendFade(TweenSequence& sequence, const std::vector<Ref<Widget>>& pictures, float alpha,
                float seconds) {
  for (const Ref<Widget>& picture : pictures) {
    const auto fade = tween::Fade(picture, alpha, seconds)->SetEase(engine::Ease::InSine);
    if (picture == pictures.front()) {
      sequence.Append(fade);
    } else {
      sequence.Join(fade);
    }
  }
}

/// Ends the sequence with the next pass, if `loop` asks for one.
template <class Pass>
void Rearm(TweenSequence& sequence, int loop, Pass pass) {
  // The count falls by one with each pass: a `loop` of 2 hands on 1, then 0, and ends there after
  // three passes. The endless value is handed on unchanged.
  if (loop != kEndlessLoops && loop <= 0) return;
  sequence.AppendCallback([pass, loop] { pass(loop > 0 ? loop - 1 : loop); });
}

}  // namespace

void GameShared::TweenVisibleAlpha(const Ref<GameObject>& object, float interval1, float interval2,
                                   float alpha1, float alpha2, int loop) {
  if (!PicturesOf(object).empty())
    SwitchSequence(object, interval1, interval2, alpha1, alpha2)->SetLoops(loop);
}

void GameShared::TweenVisibleAlpha1st(const Ref<GameObject>& object, NumberRange range1, NumberRange range2,
                                      float alpha1, float alpha2, int loop) {
  if (PicturesOf(object).empty()) return;
  // Drawn in a statement of its own, because C++ leaves the order open in which arguments are
  // evaluated; this way `range1` is drawn first.
  const float firstWait = range1.Get();
  Rearm(*SwitchSequence(object, firstWait, range2.Get(), alpha1, alpha2), loop,
        [=](int left) { TweenVisibleAlpha1st(object, range1, range2, alpha1, alpha2, left); });
}

void GameShared::TweenVisibleAlpha2nd(const Ref<GameObject>& object, NumberRange range1, NumberRange range2,
                                      float alpha1, float alpha2, int loop) {
  const std::vector<Ref<Widget>> pictures = PicturesOf(object);
  if (pictures.empty()) return;
  const Ref<TweenSequence> sequence = tween::Sequence()->AppendInterval(range1.Get());
  // There and back share the drawn time: 0.25 gives two fades of 0.125 seconds.
  const float fadeSeconds = range2.Get() / 2;
  AppendFade(*sequence, pictures, alpha1, fadeSeconds);
  AppendFade(*sequence, pictures, alpha2, fadeSeconds);
  // Each pass is a new sequence and needs the id again, or a kill by object would miss it. As the
  // next pass hangs on this sequence's last callback, killing it ends the chain.
  sequence->SetId(object);
  Rearm(*sequence, loop,
        [=](int left) { TweenVisibleAlpha2nd(object, range1, range2, alpha1, alpha2, left); });
}

void EyeBlink::Start() {
  if (m_autoStart) StartBlink();
}

void EyeBlink::StartBlink() {
  gameObject()->SetActive(true);
  // With any other value the object is still activated, but does not blink.
  if (blinkCate != BlinkCate::blinkClose && blinkCate != BlinkCate::blinkOpen) return;
  // An open eye rests at 1 and dips to 0; a closed lid rests at 0 and rises to 1.
  const float restAlpha = blinkCate == BlinkCate::blinkOpen ? 1 : 0;
  GameUtils::SetAlpha(gameObject(), restAlpha);
  GameShared::TweenVisibleAlpha2nd(gameObject(), {m_intervalMin, m_intervalMax}, {m_tweenMin, m_tweenMax},
                                   1 - restAlpha, restAlpha, kEndlessLoops);
}

void EyeBlink::StopBlink() {
  tween::Kill(gameObject());
}

void EyeBlink::Describe(ClassBuilder<EyeBlink>& type) {
  type.Field("blinkCate", &EyeBlink::blinkCate)
      .Field("m_intervalMin", &EyeBlink::m_intervalMin)
      .Field("m_intervalMax", &EyeBlink::m_intervalMax)
      .Field("m_tweenMin", &EyeBlink::m_tweenMin)
      .Field("m_tweenMax", &EyeBlink::m_tweenMax)
      .Field("m_autoStart", &EyeBlink::m_autoStart)
      .Method("StartBlink", &EyeBlink::StartBlink)
      .Method("StopBlink", &EyeBlink::StopBlink);
}

}  // namespace playpen
