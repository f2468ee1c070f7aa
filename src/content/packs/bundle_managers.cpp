#include "content/packs/bundle_managers.h"

#include "content/catalogue/game_path.h"
#include "content/catalogue/local_game_state_info.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "foundation/settings.h"

namespace playpen {

void AssetBundleManager::Awake() {
  MonoSingleton::Awake();
  Launch();
}

void AssetBundleManager::Launch() {
  engine::Guarded(*this, "ClearErrorCache", [this] { ClearErrorCache(); });
  StartLaunch(Common::MAINAPP, false);
}

bool AssetBundleManager::Relaunch() {
  if (!WaitForLaunch()) return false;
  Launch();
  return true;
}

void AssetBundleManager::ClearErrorCache() {
  if (!Settings()->IsClearCache || engine::Preferences::GetInt(IsCacheClearedKey()) != 0) return;

  Log::Info("Delete cached assetbundle: {}", engine::io::FolderExists(Common::PATH()) ? "True" : "False");
  engine::io::RemoveFolder(Common::PATH());
  for (const std::string& game : LocalGameStateInfo::Instance()->GetGameList()) {
    if (Common::IsPackName(game)) engine::io::RemoveFolder(GamePath::GetGameFolder(game));
  }
  engine::Preferences::SetInt(IsCacheClearedKey(), 1);
}

void AssetBundleManager::Describe(ClassBuilder<AssetBundleManager>& type) {
  type.StaticProperty("Instance", &AssetBundleManager::Instance)
      .Method("Relaunch", &AssetBundleManager::Relaunch);
}

void AssetBundleSubGameManager::Launch(const std::string& gamePackName, bool isSkipAssetBundle) {
  StartLaunch(gamePackName, isSkipAssetBundle);
}

bool AssetBundleSubGameManager::Relaunch(const std::string& gamePackName, bool isSkipAssetBundle) {
  if (IsReady && (GamePackName == gamePackName || IsFailed())) return false;
  Launch(gamePackName, IsReady && isSkipAssetBundle);
  return true;
}

AssetBundleSubGameManager::Bundle AssetBundleSubGameManager::LoadAssetBundle(const std::string& bundle) {
  // A short name, such as "art", is also found inside the names of the main app's bundles.
  if (GamePackName.empty() || Common::IsMainAppBundle(bundle)) return nullptr;
  return AssetBundleBaseGameManager::LoadAssetBundle(bundle, GamePackName);
}

void AssetBundleSubGameManager::Describe(ClassBuilder<AssetBundleSubGameManager>& type) {
  type.StaticProperty("Instance", &AssetBundleSubGameManager::Instance)
      .Method("Launch", &AssetBundleSubGameManager::Launch)
      .Defaults({false})
      .Method("Relaunch", &AssetBundleSubGameManager::Relaunch)
      .Defaults({false});
}

}  // namespace playpen
