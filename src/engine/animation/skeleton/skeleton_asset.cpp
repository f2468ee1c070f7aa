/*
 * Looks up the parts of a loaded skeleton by name, and lets its texture pages be dropped and
 * loaded again. A name that is not found gives an empty optional or a null Ref, which callers must
 * test. The two page methods share `pagePaths`, so they leave a material that is not recorded
 * there untouched.
 */
#include "engine/animation/skeleton/skeleton_asset.h"

#include "engine/asset/asset_store.h"
#include "engine/core/class.h"

namespace engine {
namespace {

// Index 0 is a valid result, so test the optional and not the number.
template <class Setup>
std::optional<int> IndexOfNamed(const std::vector<Setup>& list, std::string_view name) {
  for (int i = 0; i < std::ssize(list); ++i) {
    if (list[i].name == name) return i;
  }
  return std::nullopt;
}

template <class T>
Ref<T> FindNamed(const std::vector<Ref<T>>& list, std::string_view name) {
  for (const Ref<T>& item : list) {
    if (item && item->name() == name) return item;
  }
  return nullptr;
}

}  // namespace

std::optional<int> SkeletonAsset::FindBone(std::string_view name) const {
  return IndexOfNamed(bones, name);
}

std::optional<int> SkeletonAsset::FindSlot(std::string_view name) const {
  return IndexOfNamed(slots, name);
}

Ref<SkeletonSkin> SkeletonAsset::FindSkin(std::string_view name) const {
  return FindNamed(skins, name);
}

Ref<SkeletonMotion> SkeletonAsset::FindAnimation(std::string_view name) const {
  return FindNamed(animations, name);
}

Ref<SkeletonRegion> SkeletonAsset::FindRegion(std::string_view name) const {
  for (const SkeletonAtlas& atlas : atlases) {
    if (const auto found = atlas.regions.find(name); found != atlas.regions.end()) return found->second;
  }
  return nullptr;
}

std::vector<Ref<Material>> SkeletonAsset::Materials() const {
  std::vector<Ref<Material>> materials;
  for (const SkeletonAtlas& atlas : atlases) {
    materials.insert(materials.end(), atlas.materials.begin(), atlas.materials.end());
  }
  return materials;
}

void SkeletonAsset::UnloadPage(Material& page) const {
  // A page without a recorded path keeps its texture, as ReloadPage could not bring it back.
  if (pagePaths.contains(&page)) page.SetMainTexture(nullptr);
}

void SkeletonAsset::ReloadPage(Material& page) const {
  const auto path = pagePaths.find(&page);
  if (path == pagePaths.end() || page.mainTexture()) return;
  // If no store holds the path, the page stays without a texture.
  if (AssetStore* store = AssetStore::Holding(path->second)) {
    page.SetMainTexture(store->Load(path->second, ClassOf<Texture2D>()).As<Texture>());
  }
}

float SkeletonAsset::MixSeconds(const std::string& from, const std::string& to) const {
  // The order of the pair counts: a time set from "walk" to "run" does not apply from "run" to
  // "walk", which gets `defaultMix` unless listed itself.
  const auto found = mixes.find({from, to});
  return found == mixes.end() ? defaultMix : found->second;
}

void SkeletonAsset::Describe(ClassBuilder<SkeletonAsset>& type) {
  type.Method("HasAnimation",
              [](SkeletonAsset& self, std::string_view name) { return !!self.FindAnimation(name); });
}

}  // namespace engine
