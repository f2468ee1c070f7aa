#pragma once

#include "content/packs/bundle_manager_base.h"

namespace playpen {

/// Serves the pack "mainapp". It launches itself when it is created.
class AssetBundleManager : public MonoSingleton<AssetBundleManager, AssetBundleBaseGameManager> {
 public:
  /// Launches again, so that an update of the pack takes effect. False while a launch is running.
  bool Relaunch();

  static void Describe(ClassBuilder<AssetBundleManager>& type);

 private:
  void Awake() override;
  void Launch();
  /// Once for each version of the app, if the settings ask for it, deletes all packs and catalogue pictures.
  void ClearErrorCache();
};

/// Serves the pack of the game that is being played. Until its first launch it has none.
class AssetBundleSubGameManager
    : public MonoSingleton<AssetBundleSubGameManager, AssetBundleBaseGameManager> {
 public:
  /// With `isSkipAssetBundle` only the manifests are installed, and each bundle when it is first opened.
  void Launch(const std::string& gamePackName, bool isSkipAssetBundle);
  /// Launches, unless the manager is ready for exactly that name, which it keeps in lower case.
  bool Relaunch(const std::string& gamePackName, bool isSkipAssetBundle);

  static void Describe(ClassBuilder<AssetBundleSubGameManager>& type);

 protected:
  Bundle LoadAssetBundle(const std::string& bundle) override;
};

}  // namespace playpen
