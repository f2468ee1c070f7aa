#pragma once

#include "engine/tween/ease.h"
#include "toolkit/effects/effect_component.h"

namespace playpen {

/// A tween that a scene sets up, and that reports its end.
class TweenEffectBase : public EffectComponent {
 public:
  using EventPlayFinish = Delegate<bool(Ref<TweenEffectBase> sender)>;

  EventPlayFinish OnOncePlayFinish;
  EventPlayFinish OnAllPlayFinish;
  bool m_autoPlay = false;

  virtual void PlayTween() {}
  /// Leaves the object where it is, and raises no event.
  virtual void StopAllTween();

  virtual bool SuperOnOncePlayFinish() { return OnOncePlayFinish(this); }
  virtual bool SuperOnAllPlayFinish() { return OnAllPlayFinish(this); }

  static void Describe(ClassBuilder<TweenEffectBase>& type);

 protected:
  void SuperStart() override;
};

/// Makes its object hop to a point, and raises `OnAllPlayFinish` when it lands.
class TweenJump01 : public TweenEffectBase {
 public:
  Vector3 m_endValue;
  /// When set, its position replaces `m_endValue` at each play; a local one is taken as it stands.
  Ref<GameObject> m_endGameObject;
  float m_jumpPower = 250;  ///< The height.
  int m_numJumps = 1;
  float m_duration = 1.25f;
  bool m_snapping = true;  ///< To whole numbers.
  engine::Ease m_ease = engine::Ease::InOutSine;
  bool m_useWorld = false;

  void PlayTween() override;

  static void Describe(ClassBuilder<TweenJump01>& type);
};

/// Turns a call of `OnPlayedFinished`, which a scene can name as a handler, into an event for scripts.
class TweenerEventDelegate : public Component {
 public:
  using EventTweenerNormal = Delegate<bool(Ref<Object> sender)>;

  EventTweenerNormal OnTweenerFinished;

  void OnPlayedFinished(const Ref<Object>& sender) { OnTweenerFinished(sender); }

  static void Describe(ClassBuilder<TweenerEventDelegate>& type);
};

}  // namespace playpen
