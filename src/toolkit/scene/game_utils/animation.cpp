/*
 * Switches particles and starts skeletal animations, acting only where the component's state
 * differs from the one asked for.
 */
#include "toolkit/scene/game_utils/animation.h"

#include "engine/animation/animated_skeleton.h"
#include "engine/animation/particle_emitter.h"
#include "shell/describe.h"
#include "toolkit/scene/game_utils/objects.h"

namespace playpen::GameUtils {

void VisibleParticleSystem(const Ref<GameObject>& object, bool b) {
  const auto particles = FindComponent<engine::ParticleEmitter>(object);
  // Repeating a call is harmless: particles that already play are not started anew.
  if (!particles || particles->isPlaying() == b) return;
  if (b) {
    particles->Play();
  } else {
    particles->Stop();
  }
}

void VisibleParticleSystem(const Ref<GameObject>& parent, const std::string& path, bool b) {
  VisibleParticleSystem(FindGameObjectByName(parent, path, "/"), b);
}

void PlayAnimation(const Ref<GameObject>& object, const std::string& name, bool loop, int trackIndex,
                   bool stop) {
  const auto animated = FindComponent<engine::AnimatedSkeleton>(object);
  // The name alone decides, so a call for the current animation is dropped even if `loop`,
  // `trackIndex` or `stop` differ.
  if (!animated || !animated->valid() || animated->animationName() == name) return;
  // Clearing must come first; after `SetAnimation` it would wipe the track just set.
  if (stop) animated->ClearState();
  animated->animationState()->SetAnimation(trackIndex, name, loop);
}

void DescribeAnimation(StaticBuilder& type) {
  type.Static("VisibleParticleSystem", Overload<const Ref<GameObject>&, bool>(&VisibleParticleSystem))
      .Static("VisibleParticleSystem", Overload<const Ref<GameObject>&, Text, bool>(&VisibleParticleSystem))
      .Static("PlayAnimation", PlayAnimation);
}

}  // namespace playpen::GameUtils
