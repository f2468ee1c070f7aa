#pragma once

#include "engine/animation/skeleton_player.h"
#include "engine/canvas/graphic.h"

namespace engine {

/// An animated skeleton on a canvas, with its origin at the pivot. Fingers land on its rectangle.
class CanvasSkeleton : public Graphic, public SkeletonPlayer {
 public:
  bool unscaledTime = false;
  /// Drawn in place of the atlas's pages.
  Ref<Texture> overrideTexture;

  Ref<Texture> mainTexture() const override { return overrideTexture; }
  /// Gives the rectangle the size of the present pose.
  void SetNativeSize() override;

  static void Describe(ClassBuilder<CanvasSkeleton>& type);

 private:
  void Awake() override;
  void Update() override;
  void OnPopulateMesh(Geometry&) override {}
  void Submit(DrawList& list, DrawItem item) override;
};

}  // namespace engine
