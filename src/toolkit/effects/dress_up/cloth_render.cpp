/*
 * Copies each atlas page of a skeleton into a render texture, then paints pictures into those
 * textures. OnEnable starts CoAwake, which fills m_pages and sets m_isReady at the end; CoCover
 * waits for that flag, while ChangeTexture paints whatever is there already. Both paths end in
 * Cover, which finds the page by its source material.
 */
#include "toolkit/effects/dress_up/cloth_render.h"

#include "content/loading/resources_manager.h"
#include "engine/asset/resources.h"
#include "engine/render/graphics.h"

namespace playpen {
namespace {

using engine::Shader;
using engine::SkeletonRegion;
using engine::Texture;

/// A game may bring its own.
Ref<Shader> PaintShader() {
  const auto own =
      ResourcesManager::LoadByRelativePath(engine::ClassOf<Shader>(), "Shader/SprelClothRender.shader");
  return own ? own.As<Shader>() : Shader::Find("Sprel/SprelClothRender");
}

/// Draws the texture over the region's rectangle, turned as the region is.
void RenderToRenderTexture(const Ref<engine::RenderTexture>& page, const Ref<Texture>& texture,
                           const SkeletonRegion& region) {
  const auto material = New<engine::Material>(PaintShader());
  material->SetMainTexture(texture ? texture : Ref<Texture>(engine::Texture2D::blackTexture()));
  material->SetInt("_ApplyPMA", 0);
  // The corners run round the rectangle in order, and ToPage places each of them on the page.
  engine::Graphics::DrawQuad(
      page, {region.ToPage({0, 0}), region.ToPage({0, 1}), region.ToPage({1, 1}), region.ToPage({1, 0})},
      material);
}

}  // namespace

// ChangeTextureWhenReady calls this too, so it does nothing once the pages are ready or while the
// copying runs.
void SprelClothRender::OnEnable() {
  // Deactivating the object stops the copying, which then goes on from here.
  if (!m_isReady && !m_copying.isRunning() && Prepare()) m_copying = StartRoutine(CoAwake());
}

// CoAwake uses skeletonRender without a check and relies on this having returned true.
bool SprelClothRender::Prepare() {
  if (!skeletonRender) skeletonRender = GetComponent<engine::SkeletonView>();
  if (!skeletonRender) return false;
  skeletonRender->Initialize(false);
  return skeletonRender->valid();
}

Routine SprelClothRender::CoAwake() {
  // The list is built once. After an interruption the routine starts again from the top, and the
  // loop below passes over pages that already have pixels.
  if (m_pages.empty()) {
    for (const Ref<engine::Material>& source : skeletonRender->skeleton()->asset()->Materials()) {
      // UnloadAssetWithCloth may have unloaded this page of the asset earlier, so it is reloaded
      // before its material is copied.
      skeletonRender->skeleton()->asset()->ReloadPage(*source);
      m_pages.push_back({source, source->Copy()});
      skeletonRender->SetMaterialOverride(source, m_pages.back().copy);
    }
  }
  for (Page& page : m_pages) {
    if (page.pixels) continue;
    CopyPage(page);
    // The loop is suspended here while it holds a reference into m_pages, so nothing may add or
    // remove pages until it has finished.
    co_await WaitForEndOfFrame();
  }
  engine::Resources::UnloadUnusedAssets();
  m_isReady = true;
}

void SprelClothRender::CopyPage(Page& page) {
  const Ref<Texture> picture = page.copy->mainTexture();
  if (!picture) return;
  Log::Info(picture->name());
  page.pixels = New<engine::RenderTexture>(picture->width(), picture->height());
  page.pixels->SetFilterMode(picture->filterMode());
  RenderToRenderTexture(page.pixels, picture, *SkeletonRegion::Covering(page.copy));
  // This comes last, because until now the copy's texture was the picture to draw from.
  page.copy->SetMainTexture(page.pixels);
}

// Null when the skeleton is not valid yet, or when the slot is unknown, empty or holds an
// attachment without a region.
Ref<SkeletonRegion> SprelClothRender::RegionOf(const std::string& slotName) {
  const Ref<engine::SkeletonSlot> slot = Prepare() ? skeletonRender->skeleton()->FindSlot(slotName) : nullptr;
  if (!slot || !slot->attachment) return nullptr;
  return slot->attachment->region;
}

void SprelClothRender::ChangeTextureWhenReady(const std::string& slotName, const Ref<Texture>& texture) {
  const Ref<SkeletonRegion> region = RegionOf(slotName);
  if (!region) return;
  OnEnable();  // The skeleton may have been given its asset only since.
  StartRoutine(CoCover(region, texture));
}

void SprelClothRender::ChangeTexture(const std::string& slotName, const Ref<Texture>& texture) {
  if (const Ref<SkeletonRegion> region = RegionOf(slotName)) Cover(*region, texture);
}

// The parameters are taken by value because the routine outlives the call that started it;
// references could dangle by the time the pages are ready.
Routine SprelClothRender::CoCover(Ref<SkeletonRegion> region, Ref<Texture> texture) {
  while (!m_isReady) co_await NextFrame();
  Cover(*region, texture);
}

void SprelClothRender::Cover(const SkeletonRegion& region, const Ref<Texture>& texture) {
  for (const Page& page : m_pages) {
    // Regions still name the original material, since only the view's override points to the copy.
    // Hence the comparison is with source, not copy.
    if (page.source == region.material && page.pixels) RenderToRenderTexture(page.pixels, texture, region);
  }
}

void SprelClothRender::UnloadAssetWithCloth() {
  if (!Prepare()) return;
  for (const Page& page : m_pages) {
    // A page without pixels is left loaded, because its copy still shows the original picture.
    if (page.pixels) skeletonRender->skeleton()->asset()->UnloadPage(*page.source);
  }
  engine::Resources::UnloadUnusedAssets();
}

void SprelClothRender::Describe(ClassBuilder<SprelClothRender>& type) {
  // Both overloads share a name but differ in timing: the two-argument one paints at once, the
  // four-argument one waits for the pages and ignores its two objects.
  type.Method("ChangeTexture", &SprelClothRender::ChangeTexture)
      // Scripts also pass the skeleton and its renderer, as they do to SprelAttachmentChange.
      .Method("ChangeTexture", [](SprelClothRender& self, Ref<Object>, Ref<Object>, std::string slotName,
                                  Ref<Texture> texture) { self.ChangeTextureWhenReady(slotName, texture); })
      .Method("UnloadAssetWithCloth", &SprelClothRender::UnloadAssetWithCloth)
      .Property("isAwake", &SprelClothRender::isReady);
}

}  // namespace playpen
