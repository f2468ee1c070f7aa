#pragma once

#include "toolkit/scene/game_utils/values.h"

namespace playpen {

/// Alpha sequences on the texture widget and the sprite widget of an object. Without the object, or without
/// either widget, they do nothing. A `loop` of -1 never ends.
namespace GameShared {

/// Waits, sets the first alpha, waits and sets the second: `loop` times in all.
void TweenVisibleAlpha(const Ref<GameObject>& object, float interval1, float interval2, float alpha1,
                       float alpha2, int loop);

/// The same with waits that are drawn for each pass: once, and then `loop` more times.
void TweenVisibleAlpha1st(const Ref<GameObject>& object, GameUtils::NumberRange range1,
                          GameUtils::NumberRange range2, float alpha1, float alpha2, int loop);

/// Waits a time from `range1`, then fades to the first alpha and on to the second in a time from `range2`:
/// once, and then `loop` more times. Killing the object's tweens stops it.
void TweenVisibleAlpha2nd(const Ref<GameObject>& object, GameUtils::NumberRange range1,
                          GameUtils::NumberRange range2, float alpha1, float alpha2, int loop);

}  // namespace GameShared

enum class BlinkCate {
  blinkClose = 1,  ///< A closed lid, which shows only during a blink.
  blinkOpen = 2,   ///< An open eye, which hides during a blink.
};

/// Makes its widget blink at random moments.
class EyeBlink : public Component {
 public:
  BlinkCate blinkCate = BlinkCate::blinkClose;
  float m_intervalMin = 1;
  float m_intervalMax = 7;
  // The bounds of a whole blink, there and back.
  float m_tweenMin = 0.25f;
  float m_tweenMax = 0.25f;
  bool m_autoStart = true;

  /// Activates the object. Each call starts another chain of blinks.
  void StartBlink();
  /// Leaves the alpha as it is.
  void StopBlink();

  static void Describe(ClassBuilder<EyeBlink>& type);

 private:
  void Start() override;
};

}  // namespace playpen
