/*
 * Moves an object a fraction of its remaining way each frame, carrying along any panel and scroll
 * view on the same object, until it is close enough to snap to the target.
 */
#include <cmath>

#include "engine/widgets/scroll_view.h"

namespace engine {
namespace {
constexpr float kCloseEnough = 0.1f;
}

Ref<SpringPanel> SpringPanel::Begin(const Ref<GameObject>& object, Vector3 target, float strength) {
  const auto spring = object->GetOrAddComponent<SpringPanel>();
  spring->target = target;
  spring->strength = strength;
  // Whoever waited for an earlier glide is not told of this one's end.
  spring->onFinished.Clear();
  spring->SetEnabled(true);
  return spring;
}

void SpringPanel::Update() {
  const Vector3 position = transform()->localPosition();
  // The way still left after this frame: at strength 10, a frame of 0.1 s turns 100 units into
  // about 37.
  const Vector3 left = (target - position) * Clamp01(std::exp(-strength * Time::unscaledDeltaTime()));
  const bool arrived = glm::length(left) < kCloseEnough;
  const Vector3 next = arrived ? target : target - left;

  if (const auto panel = GetComponent<WidgetPanel>()) panel->ScrollBy(next - position);
  transform()->SetLocalPosition(next);
  if (const auto view = GetComponent<WidgetScrollView>()) {
    view->UpdateScrollBar();
    view->m_stopIsDue = true;
  }
  if (!arrived) return;
  // Disabled before the event, so that a handler can begin a new glide without it being switched
  // off again.
  SetEnabled(false);
  onFinished();
}

void SpringPanel::Describe(ClassBuilder<SpringPanel>& type) {
  type.Field("target", &SpringPanel::target)
      .Field("strength", &SpringPanel::strength)
      .Event("onFinished", &SpringPanel::onFinished)
      .Static("Begin", &SpringPanel::Begin);
}

}  // namespace engine
