#pragma once

#include <string>
#include <vector>

/// The paths of installed bundles. It knows of no scenes; those are `SceneResourcesManager`'s.
namespace playpen::GameResourceManager {

/// The writable root of all packs, with a final "/".
std::string RES_ROOT();

/// Throws std::invalid_argument for a path outside the root.
std::string GetAssetBundlePath(const std::string& assetBundleName, const std::string& appName);
/// Whether there is a file of that name directly below the root.
bool CheckAssetBundleIsReady(const std::string& assetBundleName);

inline bool LoadScene(const std::string& /*sceneName*/) {
  return false;
}

inline bool CheckIsSceneReady(const std::string& /*sceneName*/) {
  return false;
}

inline std::vector<std::string> GetSceneAssetBundles(const std::string& /*sceneName*/) {
  return {};
}

}  // namespace playpen::GameResourceManager
