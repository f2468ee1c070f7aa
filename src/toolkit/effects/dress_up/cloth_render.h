#pragma once

#include "engine/animation/animated_skeleton.h"
#include "foundation/vocabulary.h"

namespace playpen {

/// Paints pictures over regions of its skeleton's atlas. It first gives the skeleton its own copy of every
/// page, one in each frame; a painted region stays painted.
class SprelClothRender : public Component {
 public:
  /// Paints over the region that the slot shows now, as soon as the pages have been copied.
  /// Without a texture it paints black.
  void ChangeTextureWhenReady(const std::string& slotName, const Ref<engine::Texture>& texture);
  /// Paints at once; a page that has not been copied yet stays as it is.
  void ChangeTexture(const std::string& slotName, const Ref<engine::Texture>& texture);

  /// Frees the pictures that the copies were made from, unless something else shows them.
  void UnloadAssetWithCloth();

  /// Whether all pages have been copied.
  bool isReady() const { return m_isReady; }

  static void Describe(ClassBuilder<SprelClothRender>& type);

 private:
  struct Page {
    Ref<engine::Material> source;
    Ref<engine::Material> copy;
    Ref<engine::RenderTexture> pixels;  ///< Empty until the page has been copied.
  };

  void OnEnable() override;
  bool Prepare();
  Routine CoAwake();
  void CopyPage(Page& page);
  Ref<engine::SkeletonRegion> RegionOf(const std::string& slotName);
  Routine CoCover(Ref<engine::SkeletonRegion> region, Ref<engine::Texture> texture);
  void Cover(const engine::SkeletonRegion& region, const Ref<engine::Texture>& texture);

  Ref<engine::SkeletonView> skeletonRender;
  std::vector<Page> m_pages;
  Routine m_copying;
  bool m_isReady = false;
};

}  // namespace playpen
