#pragma once

#include "engine/animation/skeleton_player.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

/// A mesh renderer that draws a skeleton. Its materials are those of the atlas's pages, in their order.
class SkeletonView : public MeshRenderer, public SkeletonPlayer {
 public:
  void Initialize(bool overwrite) override;

  /// Draws with `replacement` whatever would be drawn with the page's material `original`; with none, no
  /// more.
  void SetMaterialOverride(const Ref<Material>& original, const Ref<Material>& replacement);
  Ref<Material> GetMaterialOverride(const Ref<Material>& original) const;

  Bounds localBounds() const override;

  static void Describe(ClassBuilder<SkeletonView>& type);

 protected:
  void Awake() override { Initialize(false); }

 private:
  void DrawVisible(DrawList& list) override;
  Ref<Material> MaterialFor(const Ref<Material>& page) const;

  std::vector<Ref<Material>> m_pages;
  std::vector<std::pair<Ref<Material>, Ref<Material>>> m_overrides;
};

/// A skeleton that plays its own animations, on scaled time.
class AnimatedSkeleton : public SkeletonView {
 public:
  static void Describe(ClassBuilder<AnimatedSkeleton>& type) { DescribeAnimation(type); }

 private:
  void Update() override { Advance(Time::deltaTime()); }
};

/// A skeleton that follows the `StateMachinePlayer` of its object: each layer plays the animation that is
/// named like its current clip, as far as that clip has come.
class StateDrivenSkeleton : public SkeletonView {
 public:
  static void Describe(ClassBuilder<StateDrivenSkeleton>&) {}

 private:
  void LateUpdate() override;
};

}  // namespace engine
