#pragma once

#include "engine/animation/clip_player.h"
#include "toolkit/effects/effect_component.h"

namespace playpen {

/// Drives the `ClipPlayer` of its object and reports the end of every clip. An empty or unknown clip name
/// stands for the first of `m_animationNameArray`.
class AnimationControlBase : public EffectComponent {
 public:
  using EventPlayFinish = Delegate<bool(Ref<AnimationControlBase> sender)>;

  EventPlayFinish OnOncePlayFinish;
  /// For subclasses; the three players here never raise it.
  EventPlayFinish OnAllPlayFinish;

  /// The names that the scene gives, and after them those of all the clips.
  std::vector<std::string> m_animationNameArray;
  float m_playSpeed = 1;      ///< For scripts; the player does not apply it.
  bool m_activePlay = false;  ///< Starts by itself.

  /// False when there is nothing to play.
  virtual bool StartAnimation(const std::string& clipName);
  /// With an empty name, all clips.
  virtual void StopAnimation(const std::string& name);
  /// Shows the clip's first pose, and plays on from there only with `enableState`.
  virtual void ResetInit(const std::string& clipName, bool enableState);

  virtual bool SuperOnOncePlayFinish() { return OnOncePlayFinish(this); }
  virtual bool SuperOnAllPlayFinish() { return OnAllPlayFinish(this); }
  virtual void SuperAnimationPlayFinish(const std::string& /*clipName*/) {}

  static void Describe(ClassBuilder<AnimationControlBase>& type);

 protected:
  void SuperAwake() override;
  void SuperStart() override;

  Ref<engine::ClipPlayer> m_animation;

 private:
  Ref<engine::ClipState> ChooseClip(const std::string& clipName) const;
};

/// Plays once, after a random first delay.
class AnimationControl02 : public AnimationControlBase {
 public:
  bool m_firstRandomTimePlay = true;
  Vector2 m_fristRandomPlayInterval{0.2f, 1};  ///< The bounds of that delay.

  virtual void PlayAnimation() { StartAnimation(""); }

  static void Describe(ClassBuilder<AnimationControl02>& type);

 protected:
  void SuperStart() override;
};

/// After a random first delay, plays without end in cycles: some plays back to back, and then a pause.
class AnimationControl01 : public AnimationControlBase {
 public:
  // Each pair holds the bounds of a draw. Where its switch is off, the first bound counts.
  Vector2 m_playInterval{3, 5};
  bool m_randomPlayInterval = true;
  Vector2 m_playLoops{1, 2};
  bool m_randomPlayLoops = true;

  bool m_firstRandomTimePlay = true;
  Vector2 m_fristRandomPlayInterval{0.2f, 1};

  /// Also cancels the cycle to come.
  void StopAnimation(const std::string& name) override;
  bool SuperOnOncePlayFinish() override;

  /// The length of the next pause.
  virtual float GetPlayInterval();
  /// Begins a cycle.
  virtual void PlayAnimation();

  static void Describe(ClassBuilder<AnimationControl01>& type);

 protected:
  void SuperStart() override;

  int m_loopsCounts = 0;
  int m_currentLoopsCounts = 0;
};

}  // namespace playpen
