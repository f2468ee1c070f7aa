/*
 * Builds standard skeleton components from code and describes the unscaled-time subclass to
 * scripts. CreateObject only makes a new object and passes it on to AddToObject, which does the
 * setup and returns the component.
 */
#include "toolkit/effects/players/skeleton_animation_ex.h"

namespace playpen {

Ref<engine::AnimatedSkeleton> SkeletonAnimationEx::AddToObject(GameObject& object,
                                                               Ref<engine::SkeletonAsset> asset) {
  const auto skeleton = object.AddComponent<engine::AnimatedSkeleton>();
  // The asset goes in before the call to Initialize, so that it is already set when the skeleton
  // is built.
  skeleton->skeletonAsset = std::move(asset);
  skeleton->Initialize(false);
  return skeleton;
}

Ref<engine::AnimatedSkeleton> SkeletonAnimationEx::CreateObject(Ref<engine::SkeletonAsset> asset) {
  return AddToObject(*GameObject::Create("New Skeleton"), std::move(asset));
}

void SkeletonAnimationEx::Describe(ClassBuilder<SkeletonAnimationEx>& type) {
  type.Property("_animationName", &SkeletonAnimationEx::animationName, &SkeletonAnimationEx::SetAnimationName,
                kSaved)
      .Property("state", &SkeletonAnimationEx::animationState)
      .Static("AddToObject", &SkeletonAnimationEx::AddToObject)
      .Static("CreateObject", &SkeletonAnimationEx::CreateObject);
}

}  // namespace playpen
