#include "shell/ui/event_trigger_listener.h"

#include "engine/tween/tweens.h"

namespace playpen {

using engine::GameObject;
using engine::Ref;

Ref<EventTriggerListener> EventTriggerListener::Get(const Ref<GameObject>& go) {
  // One that was removed in this frame is still there, but whatever is added to it would be lost.
  for (const auto& listener : go->GetComponents<EventTriggerListener>()) {
    if (!listener->isDoomed()) return listener;
  }
  return go->AddComponent<EventTriggerListener>();
}

void EventTriggerListener::Remove(const Ref<GameObject>& go) {
  for (const auto& listener : go->GetComponents<EventTriggerListener>()) engine::Destroy(listener);
}

void EventTriggerListener::SetCommonClick(PointerEvent onPointDown, PointerEvent onPointUp) {
  OnDown = std::move(onPointDown);
  OnUp = std::move(onPointUp);
}

void EventTriggerListener::OnPointerClick(const Pointer& pointer) {
  OnClick(gameObject(), pointer);
  OnOrrinClick();
}

void Extensions::OnUpClick(const Ref<GameObject>& go, EventTriggerListener::PointerEvent onClick,
                           bool doScale) {
  using engine::Ease;
  using engine::PointerEventData;
  static constexpr const char* kTweenId = "common_button_rotate";
  static constexpr float kPressedScale = 0.8f;
  static constexpr float kSeconds = 0.1f;

  const auto press = [doScale](const Ref<GameObject>& button, const PointerEventData&) {
    if (doScale)
      engine::tween::Scale(button->transform(), kPressedScale, kSeconds)
          ->SetEase(Ease::InBack)
          ->SetId(kTweenId);
  };
  const auto release = [onClick](const Ref<GameObject>& button, const PointerEventData& pointer) {
    const auto spring = engine::tween::Scale(button->transform(), 1.f, kSeconds);
    spring->SetDelay(kSeconds)->SetEase(Ease::OutBack)->SetId(kTweenId);
    spring->OnComplete([onClick, button, pointer] { onClick(button, pointer); });
  };
  EventTriggerListener::Get(go)->SetCommonClick(press, release);
}

}  // namespace playpen
