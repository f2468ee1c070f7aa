#pragma once

#include "engine/tween/tween.h"
#include "toolkit/effects/effect_component.h"

namespace playpen {

/// An effect that waits, fades something, and waits again.
/// Each pair holds the bounds of a draw; where its switch is off, the first bound counts.
class IdleFade : public EffectComponent {
 public:
  Vector2 m_alphaChangeInterval{3, 8};
  bool m_randomAlphaChangeInterval = true;
  Vector2 m_alphaChangeTime{0.1f, 0.1f};
  bool m_randomAlphaChangeTime = false;
  bool m_autoStart = true;

  /// Waits and then plays. Each call starts another cycle.
  void StartTween();

  static void Describe(ClassBuilder<IdleFade>& type);

 protected:
  /// The method that the subclass describes for `StartTween` to call.
  static constexpr const char* kPlayMethod = "PlayTween";

  void SuperStart() override;
  float DrawFadeSeconds() const;
};

/// Makes its widget blink.
class Tween02 : public IdleFade {
 public:
  float m_defaultAlpha = 1;
  float m_TweenAlpha = 0;
  Vector2 m_alphaChangeLoops{1, 2};  ///< Fades in one blink; with yoyo, each goes there and back.
  bool m_randomAlphaChangeLoops = true;
  engine::LoopType m_alphaChangeLoopsType = engine::LoopType::Yoyo;
  /// Fades back to `m_defaultAlpha` after a blink, instead of turning white with that alpha at once.
  bool m_finishTweenToDefault = false;

  void PlayTween();
  void StopAllTween();

  static void Describe(ClassBuilder<Tween02>& type);

 private:
  void FinishBlink(float seconds);
};

/// Swaps two groups of widgets, one fading out as the other fades in.
class Tween03 : public IdleFade {
 public:
  using Group = std::vector<Ref<GameObject>>;

  Group m_group1;
  Group m_group2;
  // A negative alpha leaves the group as the scene has it.
  float m_group1StartAlpha = 1;
  float m_group2StartAlpha = 0;
  bool m_group1Visible = true;

  void PlayTween();
  /// Fades one object's widget. When the last one's fade ends, the wait for the next swap begins.
  void PlayTween(const Ref<GameObject>& object, float alpha, float seconds, bool isLastOne);
  void StopAllTween();
  void ActiveAndSetAlpha(Group group, float alpha, bool active);

  static void Describe(ClassBuilder<Tween03>& type);

 protected:
  void SuperStart() override;

 private:
  void FadeGroup(const Group& group, float alpha, float seconds, bool endsTheSwap);
};

}  // namespace playpen
