#pragma once

#include "engine/animation/skeleton/mixer.h"
#include "engine/scene/component.h"

namespace engine {

/// Mixed into every component that shows a skeleton: the figure, its animations, and the steps that pose it.
class SkeletonPlayer {
 public:
  using BoneCallback = Delegate<void(Ref<Component> sender)>;

  /// A change takes effect with `Initialize(true)`.
  Ref<SkeletonAsset> skeletonAsset;
  std::string initialSkin;
  /// Whether the animation that is set by name loops.
  bool loop = false;
  float timeScale = 1;

  /// The animations have been applied, and the bones' poses may be changed.
  BoneCallback UpdateLocal;
  /// The world transform is known; it is worked out again afterwards.
  BoneCallback UpdateWorld;
  BoneCallback UpdateComplete;

  /// Whether it has a skeleton: from `Awake` on, given an asset.
  bool valid() const { return static_cast<bool>(m_skeleton); }
  const Ref<Skeleton>& skeleton() const { return m_skeleton; }
  const Ref<SkeletonMixer>& animationState() const { return m_mixer; }

  /// What track 0 plays, if anything. Until the component is valid, what it will play first.
  std::string animationName() const;
  /// Does nothing for the name that was set last. An empty one clears track 0, and an unknown one leaves it.
  void SetAnimationName(std::string name);

  /// Makes the skeleton from the asset, unless there is one and `overwrite` is off.
  virtual void Initialize(bool overwrite);
  /// Back to the setup pose, with all tracks empty.
  void ClearState();

  /// Moves the animations on by `seconds` times `timeScale`, and poses the skeleton.
  void Advance(float seconds);

 protected:
  ~SkeletonPlayer() = default;

  template <class T>
  static void DescribeSkeleton(ClassBuilder<T>& type) {
    type.Field("skeletonAsset", &T::skeletonAsset)
        .Field("initialSkin", &T::initialSkin)
        .Property("valid", &T::valid)
        .Property("Skeleton", &T::skeleton)
        .Event("UpdateLocal", &T::UpdateLocal)
        .Event("UpdateWorld", &T::UpdateWorld)
        .Event("UpdateComplete", &T::UpdateComplete)
        .Method("Initialize", &T::Initialize)
        .Method("ClearState", &T::ClearState);
  }

  template <class T>
  static void DescribeAnimation(ClassBuilder<T>& type) {
    type.Field("loop", &T::loop)
        .Field("timeScale", &T::timeScale)
        .Property("AnimationName", &T::animationName, &T::SetAnimationName, kSaved | kScript)
        .Property("AnimationState", &T::animationState)
        .Method("Update", &T::Advance);
  }

 private:
  bool TrySetAnimation();

  Ref<Skeleton> m_skeleton;
  Ref<SkeletonMixer> m_mixer;
  std::string m_animationName;
};

}  // namespace engine
