/*
 * Serves the built-in files by name, and scenes from whichever store holds them. BuiltIn pairs a
 * store, which goes by project path, with an index from lower-case names without extension to
 * those paths. Add fills both, so a path found in the index can be loaded from the store. An
 * AssetError during a load is logged and turned into null.
 */
#include "engine/asset/resources.h"

#include <set>

#include "engine/asset/asset_paths.h"
#include "engine/asset/asset_store.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

struct BuiltIn {
  BuiltIn() {
    const std::string& app = Runtime::Current().options().appFolder;
    if (!app.empty()) AddFolder(io::JoinPath(app, "Resources"));
  }

  void AddFolder(const std::string& folder) {
    for (const std::string& path : io::ListFilesBelow(folder)) {
      // Only the listing happens now. The file is read when the store calls this function, so it
      // has to exist then too.
      Add(path, [file = io::JoinPath(folder, path)] { return io::ReadFile(file); });
    }
  }

  void Add(const std::string& path, AssetStore::ByteSource read) {
    const std::string projectPath = std::string(kResourcesRoot) + path;
    store.Add(projectPath, std::move(read));
    // "Prefabs/UIRoot.x" and "Prefabs/UIRoot.y" both go under "prefabs/uiroot". Adding the same
    // path again leaves the set as it is.
    pathsByName[text::ToLower(io::WithoutExtension(path))].insert(projectPath);
  }

  AssetStore store;
  /// Files that differ only in their extension share a name.
  std::unordered_map<std::string, std::set<std::string>> pathsByName;
};

Ref<Object> LoadOrLog(AssetStore& store, const std::string& path, const Class& type) {
  try {
    return store.Load(path, type);
  } catch (const AssetError& error) {
    Log::Error(error.what());
    return nullptr;
  }
}

}  // namespace

AssetStore& detail::BuiltInStore() {
  return Slot<BuiltIn>().store;
}

Ref<Object> Resources::Load(std::string_view name, const Class& type) {
  BuiltIn& builtIn = Slot<BuiltIn>();
  const auto paths = builtIn.pathsByName.find(text::ToLower(name));
  if (paths == builtIn.pathsByName.end()) return nullptr;

  // The set is sorted, so the files are tried in the order of their paths. One that fails or
  // yields another type does not end the search.
  for (const std::string& path : paths->second) {
    if (Ref<Object> asset = LoadOrLog(builtIn.store, path, type)) return asset;
  }
  return nullptr;
}

Ref<SceneAsset> Resources::LoadScene(std::string_view name) {
  AssetStore* store = AssetStore::HoldingScene(name);
  return store ? LoadOrLog(*store, store->FindScene(name), ClassOf<SceneAsset>()).As<SceneAsset>() : nullptr;
}

bool Resources::HasScene(std::string_view name) {
  return !detail::BuiltInStore().FindScene(name).empty();
}

void Resources::UnloadUnusedAssets() {
  AssetStore::ReleaseUnusedAssets();
}

void Resources::AddFolder(const std::string& folder) {
  Slot<BuiltIn>().AddFolder(folder);
}

void Resources::AddFile(const std::string& path, std::string bytes) {
  // Each call returns a copy and the function keeps its own bytes, so the asset can be made again
  // after it was released.
  Slot<BuiltIn>().Add(path, [bytes = std::move(bytes)] { return bytes; });
}

void Resources::Describe(StaticBuilder& type) {
  // Without a class the wanted type is Object, so the first file of that name that yields an asset
  // decides.
  type.Static("Load", [](std::string_view name,
                         const Class* wanted) { return Load(name, wanted ? *wanted : ClassOf<Object>()); })
      .Defaults({nullptr})
      .Static("UnloadUnusedAssets", &UnloadUnusedAssets);
}

}  // namespace engine
