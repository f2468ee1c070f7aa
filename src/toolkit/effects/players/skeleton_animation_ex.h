#pragma once

#include "engine/animation/animated_skeleton.h"
#include "foundation/vocabulary.h"

namespace playpen {

/// An animated skeleton on unscaled time, which keeps moving while the game is paused.
class SkeletonAnimationEx : public engine::AnimatedSkeleton {
 public:
  // Both make the standard component, which runs on scaled time.
  static Ref<engine::AnimatedSkeleton> AddToObject(GameObject& object, Ref<engine::SkeletonAsset> asset);
  static Ref<engine::AnimatedSkeleton> CreateObject(Ref<engine::SkeletonAsset> asset);

  static void Describe(ClassBuilder<SkeletonAnimationEx>& type);

 private:
  void Update() override { Advance(Time::unscaledDeltaTime()); }
};

}  // namespace playpen
