/*
 * Builds the paths of bundles below the packs' root and tells whether a bundle's file is there.
 */
#include "content/loading/game_resource_manager.h"

#include "content/packs/common.h"
#include "engine/io/files.h"

namespace playpen::GameResourceManager {

std::string RES_ROOT() {
  return Common::PATH() + "/";
}

std::string GetAssetBundlePath(const std::string& assetBundleName, const std::string& appName) {
  // With app "Zoo" and bundle "ui" the part below the root is "Zoo/ui"; without an app it is "ui".
  return engine::io::ConfinedPath(RES_ROOT(),
                                  appName.empty() ? assetBundleName : appName + "/" + assetBundleName);
}

bool CheckAssetBundleIsReady(const std::string& assetBundleName) {
  // Tested first, so that a name leading outside the root gives false and not the exception of
  // `GetAssetBundlePath`.
  return engine::io::IsConfined(assetBundleName) &&
         engine::io::FileExists(GetAssetBundlePath(assetBundleName, ""));
}

}  // namespace playpen::GameResourceManager
