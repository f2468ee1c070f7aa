#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/tween/tween_player.h"

// What the functions of tweens.h are built from. Internal to this module.

namespace engine::tween {

/// A tween of a `Target`. When it begins, `plan(target, relative)` reads the start values and answers the
/// function `show(target, progress)` that plays it.
template <class Target, class Plan>
class Motion final : public Tween {
 public:
  Motion(const Target* target, float duration, Plan plan)
      : Tween(target, duration, kDefaultEase), m_plan(std::move(plan)) {}

 private:
  Target& Subject() const { return *static_cast<Target*>(target().get()); }
  void Begin() override { m_show.emplace(m_plan(Subject(), isRelative())); }
  void Show(float progress, bool) override {
    if (target() && m_show) (*m_show)(Subject(), progress);
  }

  Plan m_plan;
  std::optional<std::invoke_result_t<Plan, Target&, bool>> m_show;
};

template <class Target, class Plan>
Ref<Tween> Animate(const Ref<Target>& target, float duration, Plan plan) {
  Ref<Tween> tween = TweenPlayer::Start<Motion<Target, Plan>>(target.get(), duration, std::move(plan));
  if (!target) tween->Kill();
  return tween;
}

/// Exactly `end` at 1, which rounding would otherwise miss.
template <class T>
T Blend(const T& start, const T& end, float progress) {
  return progress == 1 ? end : LerpUnclamped(start, end, progress);
}

/// Takes the value that `get(target)` reads and `set(target, value)` writes to `end`.
template <class Target, class T, class Get, class Set>
Ref<Tween> AnimateValue(const Ref<Target>& target, T end, float duration, Get get, Set set) {
  return Animate(target, duration, [=](Target& subject, bool relative) {
    const T start = get(subject);
    const T goal = relative ? start + end : end;
    return [=](Target& shown, float progress) { set(shown, Blend(start, goal, progress)); };
  });
}

}  // namespace engine::tween
