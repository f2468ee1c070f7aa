#pragma once

#include "foundation/vocabulary.h"

/// Switching particles and starting skeletal animations.
namespace playpen::GameUtils {

/// Plays the object's particles if they are stopped or paused, or stops them if they play.
void VisibleParticleSystem(const Ref<GameObject>& object, bool b);
/// For the object at a path such as "Body/Sparks".
void VisibleParticleSystem(const Ref<GameObject>& parent, const std::string& path, bool b);

/// Nothing when the skeleton already plays `name`. With `stop` it first returns to its setup pose and clears
/// all tracks.
void PlayAnimation(const Ref<GameObject>& object, const std::string& name, bool loop, int trackIndex,
                   bool stop);

void DescribeAnimation(StaticBuilder& type);

}  // namespace playpen::GameUtils
