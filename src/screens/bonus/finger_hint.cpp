/*
 * Blinks a pointing finger in one endless routine, while the other methods only change what that
 * routine reads at its next turn.
 */
#include "screens/bonus/finger_hint.h"

namespace playpen::DailyBonus {

void FingerHintScript::SetFingerClickTarget(const Ref<Transform>& target, Vector3 offset,
                                            const Delegate<void(bool)>& onHint,
                                            const Delegate<bool()>& checker) {
  isShowFinger = true;
  transform()->SetPosition(target->position() + offset);
  onFingerHint = onHint;
  checkShouldShow = checker;
}

void FingerHintScript::HideFinger() {
  isShowFinger = false;
  // Hides at once, whereas a new target may wait for the rest of a turn, up to 1.666 + 3 seconds.
  graphic->SetEnabled(false);
}

Routine FingerHintScript::Blink() {
  for (;;) {
    const bool show = isShowFinger && (!checkShouldShow || checkShouldShow());
    graphic->SetEnabled(show);
    onFingerHint(show);
    co_await SHOWTIME;
    graphic->SetEnabled(false);
    co_await HIDETIME;
  }
}

void FingerHintScript::Describe(ClassBuilder<FingerHintScript>& type) {
  type.Name("FingerHintScript").Field("graphic", &FingerHintScript::graphic, kSaved);
}

}  // namespace playpen::DailyBonus
