#pragma once

#include "engine/animation/canvas_skeleton.h"
#include "foundation/vocabulary.h"

namespace playpen::DailyBonus {

/// A finger that shows up now and then, pointing at what to tap next.
class FingerHintScript : public Component {
 public:
  static constexpr WaitForSeconds SHOWTIME{1.666f};
  static constexpr WaitForSeconds HIDETIME{3};

  Ref<engine::CanvasSkeleton> graphic;

  /// From its next turn on, the finger shows at `offset` world units from the target, if `checker` agrees or
  /// there is none. `onHint` is told at every turn whether it shows.
  void SetFingerClickTarget(const Ref<Transform>& target, Vector3 offset,
                            const Delegate<void(bool)>& onHint = {}, const Delegate<bool()>& checker = {});
  void HideFinger();

  static void Describe(ClassBuilder<FingerHintScript>& type);

 private:
  void Start() override { StartRoutine(Blink()); }
  Routine Blink();

  bool isShowFinger = false;
  Delegate<void(bool)> onFingerHint;
  Delegate<bool()> checkShouldShow;
};

}  // namespace playpen::DailyBonus
