#pragma once

#include "content/packs/pack_names.h"
#include "content/packs/resources_manifest.h"
#include "content/packs/resources_packages.h"
#include "engine/asset/asset_bundle.h"
#include "engine/asset/bundle_manifest.h"

/// Where a pack's files are kept, and how its manifests are opened. A pack's folder is its name in lower
/// case.
namespace playpen::Common {

/// The writable root of all packs.
std::string PATH();
/// The read-only root of the built-in packs.
std::string INITIAL_PATH();
/// The root of the files of updates in progress.
std::string CACHE_PATH();

/// Where a server keeps a pack, and the MD5 that the summary gives each of the pack's configuration files
/// (empty where it gives none). All of it comes from the one entry of the summary that gives the version.
struct PackSource {
  std::string url;  ///< Of the pack's folder.
  std::string md5_AssetBundle;
  std::string md5_ResourcesManifest_cfg;
};

/// Turns a server's base URL and a pack's name into where that server keeps the pack. The game manager sets
/// it.
Delegate<PackSource(std::string url, std::string gameName)>& GetAssetBundleDownloadURLBySubGameFunc();

/// Whether the name can stand for one folder directly below a root.
bool IsPackName(std::string_view name);
/// Whether a bundle belongs to the main app's pack, which a bundle's name tells by its first folder. A game's
/// name, and so its bundles' names, may hold the main app's name too.
bool IsMainAppBundle(std::string_view bundle);
/// Throws std::invalid_argument unless `IsPackName`.
void RequirePackName(const std::string& name);

// Each of these throws std::invalid_argument for a pack or a file that would lie outside its folder. For an
// empty `file` they answer the folder, with a final "/".
std::string GetPackFileFullName(const std::string& root, const std::string& file,
                                const std::string& gameName);
/// Installed: below `PATH`, or with the hot-fix switch off below `INITIAL_PATH`.
std::string GetFileFullName(const std::string& file, const std::string& gameName);
std::string GetInitialFileFullName(const std::string& file, const std::string& gameName);
std::string GetCacheFileFullName(const std::string& file, const std::string& gameName);

/// The latest initial copy of the pack in this run, if any. An update has to keep out of its way.
Routine& LatestInitialCopy(const std::string& gameName);
/// The preference that is 0 while the pack's initial copy is unfinished.
std::string CopyFinishedKey(const std::string& gameName);

// A failed copy is logged, and leaves the destination as it was.
Routine StartCopyFile(std::string source, std::string dest);
/// Copies a built-in file of a pack to its installed place. That takes one frame, unless the file is large.
Routine StartCopyInitialFile(std::string localName, std::string gameName, Action onFailure = nullptr);

/// Nothing when the file is missing, which is logged, or is no manifest.
Ref<engine::AssetBundleManifest> LoadMainManifest(const std::string& gameName);
Ref<engine::AssetBundleManifest> LoadMainManifestByPath(std::string fullName);
/// The manifest of a bundle that holds one, which is then unloaded.
Ref<engine::AssetBundleManifest> TakeMainManifest(const Ref<engine::AssetBundle>& bundle);

Ref<ResourcesManifest> LoadResourcesManifest(const std::string& gameName);
Ref<ResourcesManifest> LoadResourcesManifestByPath(const std::string& fullName);

/// Empty when the pack has no such file.
ResourcesPackages LoadResourcesPackages(const std::string& gameName);
ResourcesPackages LoadResourcesPackagesByPath(const std::string& fullName);

/// `url` with "AssetBundle/" as one more folder.
std::string CalcAssetBundleDownloadURL(const std::string& url);

/// "Root/Child/Grandchild".
std::string CalcTransformHierarchyPath(const Ref<Transform>& transform);

}  // namespace playpen::Common
