#pragma once

#include "engine/core/runtime.h"
#include "engine/tween/tween.h"

namespace engine {

/// Frame times are rounded, so a tween this close to a moment, in seconds, has reached it.
inline constexpr double kTweenTolerance = 1e-5;

/// Holds the run's tweens and advances them once a frame. Internal to this module.
class TweenPlayer {
 public:
  TweenPlayer();

  template <class T, class... Arguments>
  static Ref<T> Start(Arguments&&... arguments) {
    Ref<T> tween = New<T>(std::forward<Arguments>(arguments)...);
    Slot<TweenPlayer>().m_tweens.push_back(tween);
    return tween;
  }

  /// The active tweens of that target or id. A copy, as their callbacks may start others.
  static std::vector<Ref<Tween>> Find(const Ref<Object>& targetOrId, TweenRegistry registry);
  static std::vector<Ref<Tween>> Find(const std::string& id, TweenRegistry registry);
  static int ActiveCount();

 private:
  template <class Test>
  static std::vector<Ref<Tween>> Select(Test test);
  void Advance();

  std::vector<Ref<Tween>> m_tweens;
};

}  // namespace engine
