/*
 * Passes each of the three frame callbacks on to its own event while that callback's switch is on.
 * Fixed steps report the fixed step's length, the other two the frame's, so a subscriber can scale
 * by the number it gets.
 */
#include "toolkit/scene/timing/update_helper.h"

namespace playpen {

void UpdateHelper::Update() {
  if (EnableUpdate) OnUpdate(this, Time::deltaTime());
}

void UpdateHelper::FixedUpdate() {
  if (EnableFixedUpdate) OnFixedUpdate(this, Time::fixedDeltaTime());
}

void UpdateHelper::LateUpdate() {
  if (EnableLateUpdate) OnLateUpdate(this, Time::deltaTime());
}

void UpdateHelper::Describe(ClassBuilder<UpdateHelper>& type) {
  type.Field("EnableUpdate", &UpdateHelper::EnableUpdate)
      .Field("EnableFixedUpdate", &UpdateHelper::EnableFixedUpdate)
      .Field("EnableLateUpdate", &UpdateHelper::EnableLateUpdate)
      .Event("OnUpdate", &UpdateHelper::OnUpdate)
      .Event("OnFixedUpdate", &UpdateHelper::OnFixedUpdate)
      .Event("OnLateUpdate", &UpdateHelper::OnLateUpdate);
}

}  // namespace playpen
