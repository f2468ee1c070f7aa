/*
 * Finds out whether an asset is still needed by comparing counts of strong references. Settle
 * records the total over the asset and its parts once it is made, and ReleaseIfUnused counts again
 * and ends the asset unless the total has grown.
 */
#include "engine/asset/imported_asset.h"

#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

std::size_t CountReferences(const Object& object) {
  std::size_t count = detail::HandleOf(&object)->strong;
  if (const auto* scene = dynamic_cast<const SceneAsset*>(&object)) {
    for (const Ref<GameObject>& root : scene->roots) count += root ? CountReferences(*root) : 0;
  }
  if (const auto* node = dynamic_cast<const GameObject*>(&object)) {
    for (const Ref<Component>& component : node->components()) count += CountReferences(*component);
    for (const Ref<Transform>& child : node->transform()->children())
      count += CountReferences(*child->gameObject());
  }
  return count;
}

bool HasParts(const Ref<Object>& asset) {
  return asset.As<GameObject>() || asset.As<SceneAsset>();
}

}  // namespace

void ImportedAsset::Settle() {
  inProgress = false;
  ownReferences = HasParts(asset) ? CountReferences(*asset) : 1;
}

bool ImportedAsset::ReleaseIfUnused() {
  // If a template's parts had 7 references in all when it settled, a total of 8 keeps it and 7
  // lets it go. An asset without parts is compared with 1, the store's own reference.
  if (!asset || inProgress || pinned || CountReferences(*asset) > ownReferences) return false;
  if (HasParts(asset)) Destroy();  // Its parts may refer to each other in a ring.
  asset = nullptr;
  return true;
}

void ImportedAsset::Destroy() {
  if (const Ref<SceneAsset> scene = asset.As<SceneAsset>()) {
    for (const Ref<GameObject>& root : scene->roots) DestroyImmediate(root);
  }
  DestroyImmediate(asset);
}

}  // namespace engine
