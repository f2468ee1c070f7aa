#pragma once

#include "engine/animation/state_machine.h"
#include "toolkit/effects/effect_component.h"

namespace playpen {

/// A note about one state, which scenes leave for scripts.
class ControlAttribute : public Record {
 public:
  std::string stateName;
  float delay = 0;

  static void Describe(ClassBuilder<ControlAttribute>& type);
};

/// Drives the `StateMachinePlayer` of its object, which stands still until it is started.
class AnimatorControlBase : public EffectComponent {
 public:
  using EventPlayFinish = Delegate<bool(Ref<AnimatorControlBase> sender)>;
  using EventStatePlayFinish = Delegate<void(Ref<AnimatorControlBase> sender, std::string param)>;

  /// At the end of each play. An answer of true stops the player where it is.
  EventPlayFinish OnOncePlayFinish;
  EventPlayFinish OnAllPlayFinish;
  /// Passes on the events "SuperStatePlayFinish" of the clips.
  EventStatePlayFinish OnStatePlayFinish;

  float m_playSpeed = 1;
  /// The state that is replayed; by default the one that is named like the first clip.
  std::string m_stateName;
  bool m_activePlay = false;  ///< Starts by itself.
  std::vector<Ref<ControlAttribute>> m_control;

  /// False without a state machine player.
  virtual bool StartAnimator();
  virtual void StopAnimator();
  /// Jumps to a state, or with an empty name to that of the first clip, and shows its pose at once.
  virtual void ResetInit(const std::string& clipName, int layer, float normalizedTime);

  virtual bool SuperOnOncePlayFinish() { return OnOncePlayFinish(this); }
  virtual bool SuperOnAllPlayFinish() { return OnAllPlayFinish(this); }
  virtual void SuperStatePlayFinish(const std::string& param) { OnStatePlayFinish(this, param); }

  static void Describe(ClassBuilder<AnimatorControlBase>& type);

 protected:
  void SuperAwake() override;

  Ref<engine::StateMachinePlayer> m_animator;

 private:
  void Start() override;

  std::string m_fristAnimationName;
};

/// Plays its state `m_loopTime` times, and then rewinds and stands still. The count is never reset, so each
/// later start gives one more play.
class AnimatorControl01 : public AnimatorControlBase {
 public:
  int m_loopTime = 1;

  static void Describe(ClassBuilder<AnimatorControl01>& type);

 protected:
  void SuperUpdate() override;

  int m_curTime = 0;
};

}  // namespace playpen
