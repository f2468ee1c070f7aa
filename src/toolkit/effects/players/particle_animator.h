#pragma once

#include "engine/animation/particle_emitter.h"
#include "foundation/vocabulary.h"

namespace playpen {

/// Steps particles on real time, so that they keep moving while the game is paused.
class ParticleAnimator : public Component {
 public:
  /// By default the emitter of its own object.
  Ref<engine::ParticleEmitter> mParticle;

  /// Starts the emitter and its children afresh.
  void Play();

  static void Describe(ClassBuilder<ParticleAnimator>& type);

 private:
  void Awake() override;
  void Update() override;

  double mLastTime = 0;
  bool mPlay = false;
};

}  // namespace playpen
