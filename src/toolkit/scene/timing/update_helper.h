#pragma once

#include "foundation/vocabulary.h"

namespace playpen {

/// Passes its object's share of the frame loop on to subscribers.
class UpdateHelper : public Component {
 public:
  /// Gets the length of the step in seconds; the answer is not used.
  using EventUpdate = Delegate<bool(Ref<UpdateHelper>, float)>;

  bool EnableUpdate = true;
  bool EnableFixedUpdate = false;
  bool EnableLateUpdate = false;
  EventUpdate OnUpdate;
  EventUpdate OnFixedUpdate;
  EventUpdate OnLateUpdate;

  static void Describe(ClassBuilder<UpdateHelper>& type);

 private:
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
};

}  // namespace playpen
