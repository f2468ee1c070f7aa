#pragma once

#include "engine/core/class.h"

namespace engine {

class AssetStore;
class SceneAsset;

/// The built-in resources: the files of the installed app's "Resources" folder. Each is named by its path
/// there without the last extension, in any case: "Prefabs/UIRoot", "LuaScripts/Main.lua".
namespace Resources {

/// Nothing when no file of that name yields the type. An unusable file is logged.
Ref<Object> Load(std::string_view name, const Class& type);

template <class T>
Ref<T> Load(std::string_view name) {
  return Load(name, ClassOf<T>()).template As<T>();
}

/// The scene of that name or path, from an open bundle or else built in; see `Scenes::Load`. Nothing when
/// there is none. An unusable file is logged.
Ref<SceneAsset> LoadScene(std::string_view name);
/// Whether the built-in resources have the scene.
bool HasScene(std::string_view name);

/// Lets go of the built-in and bundled assets that nothing refers to. They load again when they are asked
/// for. Loading a scene in place of the others does this too.
void UnloadUnusedAssets();

/// Lays the files below a folder over the resources known so far.
void AddFolder(const std::string& folder);
/// The same for one file, whose `path` has its extension.
void AddFile(const std::string& path, std::string bytes);

void Describe(StaticBuilder& type);

}  // namespace Resources

namespace detail {
AssetStore& BuiltInStore();
}

}  // namespace engine
