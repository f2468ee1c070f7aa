/*
 * Drives an emitter by hand on the real-time clock: Play restarts it and notes the time, and each
 * Update after that simulates the time passed since the last step. Before the first Play, Update
 * does nothing.
 */
#include "toolkit/effects/players/particle_animator.h"

namespace playpen {
namespace {

constexpr float kFirstStepSeconds = 0.01f;

}  // namespace

void ParticleAnimator::Awake() {
  // An emitter that is already assigned stays.
  if (!mParticle) mParticle = GetComponent<engine::ParticleEmitter>();
}

void ParticleAnimator::Play() {
  mLastTime = Time::realtimeSinceStartup();
  if (mParticle) mParticle->Simulate(kFirstStepSeconds, /*withChildren=*/true, /*restart=*/true);
  mPlay = true;
}

void ParticleAnimator::Update() {
  if (!mParticle || !mPlay) return;
  const double now = Time::realtimeSinceStartup();
  mParticle->Simulate(static_cast<float>(now - mLastTime), /*withChildren=*/true, /*restart=*/false);
  mLastTime = now;
}

void ParticleAnimator::Describe(ClassBuilder<ParticleAnimator>& type) {
  type.Field("mParticle", &ParticleAnimator::mParticle).Method("Play", &ParticleAnimator::Play);
}

}  // namespace playpen
